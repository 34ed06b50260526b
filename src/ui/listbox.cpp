// ListItem and ListBox.

#include "ui/listbox.h"

#include "ui/uidraw.h"
#include "ui/uiimage.h"

#include <QPainter>

// ---- ListItem -------------------------------------------------------------

void ListItem::setData(int x, int y, int w, int h)
{
    // The text and title boxes and the touch rectangle are overwritten, so setTextSize(),
    // setTitleSize() and setHotSpot() belong after this call. Text and title positions are left
    // alone.
    pos = QPoint(x, y);
    size = QSize(w, h);
    textSize = size;
    titleSize = size;
    hotPos = pos;
    hotSize = size;
}

// Given in list coordinates, like the row itself; drawing does not use it.
void ListItem::setHotSpot(int x, int y, int w, int h)
{
    hotPos = QPoint(x, y);
    hotSize = QSize(w, h);
}

// Both colours become the same, so the text ignores selection until setSwitchTextColor() is
// called, which must therefore come later. The position is relative to the list, not to the row.
void ListItem::setTextInfo(int x, int y, const QColor &color, QFont *font, int flags)
{
    textPos = QPoint(x, y);
    textActiveColor = color;
    textInActiveColor = color;
    textFont = font;
    textFlags = flags;
}

void ListItem::setTitleInfo(int x, int y, const QColor &color, QFont *font, int flags)
{
    titlePos = QPoint(x, y);
    titleActiveColor = color;
    titleInActiveColor = color;
    titleFont = font;
    titleFlags = flags;
}

void ListItem::setSwitchTextColor(const QColor &inactive, const QColor &active)
{
    textInActiveColor = inactive;
    textActiveColor = active;
}

void ListItem::setImage(const QString &inactivePath, const QString &activePath)
{
    inactiveImg = uiLoadPixmap(inactivePath);
    activeImg = uiLoadPixmap(activePath);
    useActiveImg = true;
}

// draw() paints this fill after the picture, so an opaque colour covers a picture set by
// setImage().
void ListItem::setSwitchColor(const QColor &inactive, const QColor &active)
{
    inactiveColor = inactive;
    activeColor = active;
    activeSwitchColor = true;
}

bool ListItem::hitTest(int x, int y) const
{
    // Both edges count: with rows of height 60 at y = 0 and y = 60, a touch at y = 60 is in both,
    // and ListBox::hitTest() gives it to the one with the lower index.
    return hotPos.x() <= x && x <= hotPos.x() + hotSize.width() && hotPos.y() <= y
        && y <= hotPos.y() + hotSize.height();
}

void ListItem::draw(QPainter &painter, QPoint origin)
{
    const int x0 = origin.x() + pos.x(), y0 = origin.y() + pos.y();
    if (useActiveImg)
        uiDrawPixmap(painter, x0, y0, selected ? activeImg : inactiveImg);
    if (activeSwitchColor)
        uidraw::fillRect(painter, QRect(QPoint(x0, y0), size), selected ? activeColor : inactiveColor);
    // Text boxes end at the row's right edge when their size is the row's.
    if (!text.isEmpty()) {
        // The width subtracts the text's x from the row's right edge: a row at x = 20, 400 wide,
        // with text at x = 50 gets a box 370 wide, ending at 420 like the row.
        painter.setFont(uidraw::fontOr(textFont, painter));
        uidraw::setTextColor(painter, selected ? textActiveColor : textInActiveColor);
        painter.drawText(QRect(origin.x() + textPos.x(), origin.y() + textPos.y(),
                               pos.x() + textSize.width() - textPos.x(), textSize.height()),
                         textFlags, text);
    }
    if (!title.isEmpty()) {
        painter.setFont(uidraw::fontOr(titleFont, painter));
        uidraw::setTextColor(painter, selected ? titleActiveColor : titleInActiveColor);
        painter.drawText(QRect(origin.x() + titlePos.x(), origin.y() + titlePos.y(),
                               pos.x() + titleSize.width() - titlePos.x(), titleSize.height()),
                         titleFlags, title);
    }
}

// ---- ListBox --------------------------------------------------------------

void ListBox::initWithSize(int n)
{
    // Emptying first means no old row survives with its texts or flags; resizeItemCount() alone
    // would keep the existing ones.
    items.clear();
    resizeItemCount(n);
}

void ListBox::resizeItemCount(int n)
{
    // A negative count is treated as 0. Pointers obtained from getItem() should be fetched again
    // after a resize, since dropped rows no longer exist.
    n = qMax(0, n);
    while (items.size() < n)
        items.append(ListItem());
    while (items.size() > n)
        items.removeLast();
}

ListItem *ListBox::getItem(int n)
{
    // The pointer refers to the row inside the list, so changes through it take effect directly.
    // Callers must expect null for an index out of range.
    return n >= 0 && n < items.size() ? &items[n] : nullptr;
}

const ListItem *ListBox::getItem(int n) const
{
    return n >= 0 && n < items.size() ? &items.at(n) : nullptr;
}

void ListBox::setSelected(int n)
{
    // Checked before clearing, otherwise a bad index would lose the current selection.
    if (n < 0 || n >= items.size())
        return;
    // This drops the hit flags as well, so after a selection the list no longer counts as pressed.
    clearSelection();
    items[n].setSelected(true);
}

bool ListBox::isSelected(int n) const
{
    const ListItem *item = getItem(n);
    return item && item->isSelected();
}

int ListBox::getCurrentSelect() const
{
    // Rows can also be selected one by one through getItem(), so several may be on; the lowest
    // index wins.
    for (int i = 0; i < items.size(); ++i)
        if (items.at(i).isSelected())
            return i;
    return -1;
}

QString ListBox::getCurrentText() const
{
    // With nothing selected the index is -1, which getText() turns into an empty string.
    return getText(getCurrentSelect());
}

QString ListBox::getText(int n) const
{
    const ListItem *item = getItem(n);
    return item ? item->getText() : QString();
}

void ListBox::clearSelection()
{
    for (ListItem &item : items) {
        item.setSelected(false);
        item.setHitFlag(false);
    }
}

void ListBox::clearHit()
{
    for (ListItem &item : items)
        item.setHitFlag(false);
}

int ListBox::isHit() const
{
    // Row 0 is a valid hit, so compare the result with 0 or -1 and do not use it as a bool.
    for (int i = 0; i < items.size(); ++i)
        if (items.at(i).isHit())
            return i;
    return -1;
}

void ListBox::getItemGeometry(int n, QPoint &itemPos, QSize &itemSize) const
{
    // An index out of range leaves both outputs as they were, so the caller should initialise
    // them.
    if (const ListItem *item = getItem(n)) {
        itemPos = item->getPos();
        itemSize = item->getSize();
    }
}

QPoint ListBox::getTextPos(int n) const
{
    const ListItem *item = getItem(n);
    return item ? item->getTextPos() : QPoint();
}

QSize ListBox::getTextSize(int n) const
{
    const ListItem *item = getItem(n);
    // A missing row gives an invalid size (-1 x -1), whereas getTextPos() gives (0, 0), which a
    // real row can have too.
    return item ? item->getTextSize() : QSize();
}

bool ListBox::hitTest(const QPoint &testPos, int &selectItem) const
{
    // Rows are stored relative to the list: with the list at (40, 100), a touch at (50, 130) is
    // tested as (10, 30).
    const QPoint p = testPos - pos;
    for (int i = 0; i < items.size(); ++i) {
        if (items.at(i).hitTest(p)) {
            selectItem = i;
            return true;
        }
    }
    selectItem = -1;
    return false;
}

void ListBox::draw(QPainter &painter)
{
    // Passing the list's position as origin lets setData() move all rows without touching them.
    for (ListItem &item : items)
        item.draw(painter, pos);
}
