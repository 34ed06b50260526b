#ifndef KWQ_COMBOBOX_H
#define KWQ_COMBOBOX_H

// ComboBox: a paged drop list, a window of a few rows (ComboItem) over a
// longer list of values, with a page-up and a page-down button. The last
// page is pulled back so that it is full and ends with the last value.
// Only setCurrentSelectValue changes the current value; paging only moves
// the row that shows it. Row and button coordinates are relative to the
// box's position.

#include "ui/imagebutton.h"
#include "ui/uicomponent.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

class QPainter;

class ComboItem
{
public:
    void setData(int x, int y, int w, int h);
    void setText(const QString &str) { text = str; }
    QString getText() const { return text; }
    void setHitColor(const QColor &color) { hitColor = color; }
    void setSwitchColor(const QColor &inactive, const QColor &active);
    void setTextInfo(int x, int y, const QColor &color, QFont *font, int flags);
    void setSwitchTextColor(const QColor &inactive, const QColor &active);
    void setImage(const QString &inactivePath, const QString &activePath);
    void setSelected(bool flag) { selected = flag; }
    bool isSelected() const { return selected; }
    void setHitFlag(bool flag) { hit = flag; }
    bool isHit() const { return hit; }
    QPoint getPos() const { return pos; }
    QSize getSize() const { return size; }

    // Inclusive test in box coordinates.
    bool hitTest(int x, int y) const;
    bool hitTest(const QPoint &point) const { return hitTest(point.x(), point.y()); }

    // Drawn highlighted while selected or hit; `rotated` (the upward
    // variant) is not used by the screen and draws the same.
    void draw(QPainter &painter, QPoint origin, bool rotated);

private:
    bool selected = false;
    bool hit = false;
    QPoint pos{0, 0};
    QSize size{-1, -1};
    QPixmap inactiveImg, activeImg;
    QPixmap rotateInactiveImg, rotateActiveImg; // upward variant, unused
    bool activeSwitchColor = false;
    QColor btnActiveColor, btnInactiveColor;
    QString text;
    QFont *textFont = nullptr; // owned by the screen object
    QPoint textPos{0, 0};
    int textFlags = 0;
    QColor textActiveColor, textInActiveColor;
    QColor hitColor; // upward variant, unused
};

class ComboBox : public UIComponent
{
public:
    // Hit codes of hitTest besides the row numbers.
    enum HitCode { HIT_PAGE_DOWN = -1, HIT_PAGE_UP = -2, HIT_NONE = -3 };

    ComboBox() = default;

    bool isComponentPressed() const override;
    void clearPressed() override;

    void setData(int x, int y) { pos = QPoint(x, y); }
    // n rows per page, replaced by default rows.
    void initWithSize(int n);
    // n empty values and the page count for them.
    void initValues(int n);
    void setValue(int i, const QString &s);
    ComboItem *getItem(int n);
    ImageButton *getPageUPButton() { return &buttonPageUP; }
    ImageButton *getPageDownButton() { return &buttonPageDown; }

    // Rows show the values of the current page (empty past the last value).
    void updateCurrentItemText();
    void pageUp();
    void pageDown();
    // Make value v current and show its page (v outside the values: nothing).
    void setCurrentSelectValue(int v);
    int getCurrentSelectValue() const { return currentIndex; }
    QString getItemText(int n) const;
    int getCurrentPage() const { return currentPage; }

    // which: HIT_PAGE_DOWN or HIT_PAGE_UP; other codes do nothing.
    void setPressed(int which, bool flag);
    bool isPressed(int which) const;
    void clearSelection();
    void clearHit();
    int isHit() const;
    void setVisible(bool flag) { visible = flag; }
    bool isVisible() const { return visible; }

    // Page-down button, page-up button, then the rows; selectItem gets the
    // row number or a hit code (HIT_NONE and false when nothing is hit).
    bool hitTest(int x, int y, int &selectItem, bool rotated) const;
    bool hitTest(const QPoint &point, int &selectItem, bool rotated) const
    {
        return hitTest(point.x(), point.y(), selectItem, rotated);
    }

    // Nothing while not visible.
    void draw(QPainter &painter, bool rotated);

    friend struct ComponentInspector; // tests look inside (tests/support/componentinspector.h)
private:
    QList<ComboItem> items;
    QStringList values;
    ImageButton buttonPageUP, buttonPageDown;
    QPoint pos{0, 0};
    int visibleItems = 3;
    int currentPage = 0;
    int totalPages = 0;
    int currentIndex = -1;
    bool visible = false;

    // Index of the first value shown on page c.
    int firstValueOfPage(int c) const;
    void selectCurrentRow();
};

#endif // KWQ_COMBOBOX_H
