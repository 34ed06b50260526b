// ComboItem and ComboBox: paging, selection, painting and hit codes.

#include "ui/combobox.h"

#include "ui/uidraw.h"
#include "ui/uiimage.h"

#include <QPainter>

// ---- ComboItem ------------------------------------------------------------

void ComboItem::setData(int x, int y, int w, int h)
{
    pos = QPoint(x, y);
    size = QSize(w, h);
}

void ComboItem::setSwitchColor(const QColor &inactive, const QColor &active)
{
    // Once set, the flag makes draw fill the row with colours instead of showing the pictures from
    // setImage.
    btnInactiveColor = inactive;
    btnActiveColor = active;
    activeSwitchColor = true;
}

void ComboItem::setTextInfo(int x, int y, const QColor &color, QFont *font, int flags)
{
    // The text position is relative to the box, like pos, not to the row. Both text colours become
    // the same, so call setSwitchTextColor after this.
    textPos = QPoint(x, y);
    textActiveColor = color;
    textInActiveColor = color;
    textFont = font;
    textFlags = flags;
}

void ComboItem::setSwitchTextColor(const QColor &inactive, const QColor &active)
{
    textInActiveColor = inactive;
    textActiveColor = active;
}

void ComboItem::setImage(const QString &inactivePath, const QString &activePath)
{
    inactiveImg = uiLoadPixmap(inactivePath);
    activeImg = uiLoadPixmap(activePath);
}

bool ComboItem::hitTest(int x, int y) const
{
    return pos.x() <= x && x <= pos.x() + size.width() && pos.y() <= y && y <= pos.y() + size.height();
}

void ComboItem::draw(QPainter &painter, QPoint origin, bool /*rotated*/)
{
    const int x0 = origin.x() + pos.x(), y0 = origin.y() + pos.y();
    // A touched row gets the active background at once, but its text colour changes only when it
    // is selected.
    const bool highlighted = selected || hit;
    if (activeSwitchColor)
        uidraw::fillRect(painter, QRect(QPoint(x0, y0), size), highlighted ? btnActiveColor : btnInactiveColor);
    else
        uiDrawPixmap(painter, x0, y0, highlighted ? activeImg : inactiveImg);
    if (text.isEmpty())
        return;
    painter.setFont(uidraw::fontOr(textFont, painter));
    uidraw::setTextColor(painter, selected ? textActiveColor : textInActiveColor);
    // The width runs from the text start to the row's right edge: a row at x 10 with width 200 and
    // text at x 18 leaves 192. The height is the full row height counted from textPos.y.
    painter.drawText(QRect(origin.x() + textPos.x(), origin.y() + textPos.y(), pos.x() + size.width() - textPos.x(),
                           size.height()),
                     textFlags, text);
}

// ---- ComboBox -------------------------------------------------------------

bool ComboBox::isComponentPressed() const
{
    return buttonPageDown.isPressed() || buttonPageUP.isPressed() || isHit() >= 0;
}

void ComboBox::clearPressed()
{
    // Only touch state is dropped; the selected row stays selected.
    buttonPageDown.setPressed(false);
    buttonPageUP.setPressed(false);
    clearHit();
}

// Discards the old rows with their styling, and pointers obtained from getItem before this call
// become invalid. The page count is not recomputed here, so call initValues afterwards.
void ComboBox::initWithSize(int n)
{
    visibleItems = qMax(0, n);
    items.clear();
    for (int i = 0; i < visibleItems; ++i)
        items.append(ComboItem());
}

void ComboBox::initValues(int n)
{
    values = QStringList();
    for (int i = 0; i < n; ++i)
        values.append(QString());
    // A box without rows has no pages.
    totalPages = visibleItems > 0 ? (values.size() + visibleItems - 1) / visibleItems : 0;
}

void ComboBox::setValue(int i, const QString &s)
{
    // Only the stored value changes; the rows show it after updateCurrentItemText.
    if (i >= 0 && i < values.size())
        values[i] = s;
}

ComboItem *ComboBox::getItem(int n)
{
    return n >= 0 && n < items.size() ? &items[n] : nullptr;
}

int ComboBox::firstValueOfPage(int c) const
{
    // With 7 values in 3 rows, pages 0, 1 and 2 start at values 0, 3 and 4: page 2 would start at
    // 6 and leave one value, so it is moved back to 7 - 3. The last two pages therefore share
    // values 4 and 5.
    const int first = c * visibleItems;
    // The last page is pulled back so that it ends with the last value; with
    // fewer values than rows every page starts at value 0.
    if (values.size() - first < visibleItems)
        return qMax(0, values.size() - visibleItems);
    return first;
}

void ComboBox::updateCurrentItemText()
{
    if (visibleItems < 1)
        return;
    const int first = firstValueOfPage(currentPage);
    const int rows = qMin(visibleItems, items.size());
    for (int k = 0; k < rows; ++k) {
        const int v = first + k;
        items[k].setText(v < values.size() ? values.at(v) : QString());
    }
}

// Finds the row by value index, not by row number, because pulled-back pages overlap. With 7
// values in 3 rows, value 4 is row 1 on page 1 but row 0 on page 2. On a page that doesn't show
// the current value, no row is selected.
void ComboBox::selectCurrentRow()
{
    if (visibleItems < 1)
        return;
    const int first = firstValueOfPage(currentPage);
    for (int k = 0; k < items.size(); ++k)
        items[k].setSelected(currentIndex >= 0 && first + k == currentIndex);
}

void ComboBox::pageDown()
{
    // Paging moves the selection mark but leaves the row texts as they are, so the caller follows
    // pageDown or pageUp with updateCurrentItemText. With no pages the test fails and the page
    // stays put.
    if (currentPage < totalPages - 1)
        ++currentPage;
    selectCurrentRow();
}

void ComboBox::pageUp()
{
    if (currentPage <= 0)
        return;
    --currentPage;
    selectCurrentRow();
}

void ComboBox::setCurrentSelectValue(int v)
{
    if (v < 0 || v >= values.size())
        return;
    clearSelection();
    currentIndex = v;
    // The current value is already recorded at this point, even in a box without rows. The check
    // also keeps the division below from dividing by zero.
    if (visibleItems < 1)
        return;
    // With 7 values in 3 rows, value 6 gives page 2, which starts at value 4, so the value appears
    // in row 2.
    currentPage = v / visibleItems;
    selectCurrentRow();
    updateCurrentItemText();
}

QString ComboBox::getItemText(int n) const
{
    return n >= 0 && n < items.size() ? items.at(n).getText() : QString();
}

void ComboBox::setPressed(int which, bool flag)
{
    if (which == HIT_PAGE_DOWN)
        buttonPageDown.setPressed(flag);
    else if (which == HIT_PAGE_UP)
        buttonPageUP.setPressed(flag);
}

bool ComboBox::isPressed(int which) const
{
    if (which == HIT_PAGE_DOWN)
        return buttonPageDown.isPressed();
    if (which == HIT_PAGE_UP)
        return buttonPageUP.isPressed();
    return false;
}

void ComboBox::clearSelection()
{
    for (ComboItem &item : items)
        item.setSelected(false);
}

void ComboBox::clearHit()
{
    for (ComboItem &item : items)
        item.setHitFlag(false);
}

// Returns the first touched row. Here -1 means no row, while the same number from hitTest is
// HIT_PAGE_DOWN, so don't mix the two results.
int ComboBox::isHit() const
{
    for (int i = 0; i < items.size(); ++i)
        if (items.at(i).isHit())
            return i;
    return -1;
}

bool ComboBox::hitTest(int x, int y, int &selectItem, bool /*rotated*/) const
{
    // Rows and buttons are stored relative to the box, so the point is brought into box
    // coordinates once for all of them; draw does the reverse by passing pos as the origin.
    const QPoint p = QPoint(x, y) - pos;
    if (buttonPageDown.hitTest(p, false)) {
        selectItem = HIT_PAGE_DOWN;
        return true;
    }
    if (buttonPageUP.hitTest(p, false)) {
        selectItem = HIT_PAGE_UP;
        return true;
    }
    // Row edges are inclusive, so on a shared edge the lower row number wins: with rows covering y
    // 0 to 40 and 40 to 80, a touch at 40 selects the first.
    for (int i = 0; i < items.size(); ++i) {
        if (items.at(i).hitTest(p)) {
            selectItem = i;
            return true;
        }
    }
    selectItem = HIT_NONE;
    return false;
}

void ComboBox::draw(QPainter &painter, bool /*rotated*/)
{
    if (!visible)
        return;
    // The rows are painted after the buttons and in list order, so where they overlap the later
    // one shows on top.
    buttonPageDown.draw(painter, pos, false);
    buttonPageUP.draw(painter, pos, false);
    for (ComboItem &item : items)
        item.draw(painter, pos, false);
}
