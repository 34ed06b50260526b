#ifndef KWQ_LISTBOX_H
#define KWQ_LISTBOX_H

// ListBox: a fixed column of rows (ListItem), each with an optional
// picture or fill, a text and a title. Row coordinates are relative to the
// list's position. Selection alone decides a row's look; the hit flag only
// marks the row under the finger. The list does not scroll.

#include "ui/uicomponent.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QSize>
#include <QString>

class QPainter;

class ListItem
{
public:
    // Row rectangle; the text and title boxes and the touch rectangle follow.
    void setData(int x, int y, int w, int h);
    void setHotSpot(int x, int y, int w, int h);
    void setText(const QString &str) { text = str; }
    QString getText() const { return text; }
    void setTextInfo(int x, int y, const QColor &color, QFont *font, int flags);
    void setTextPos(int x, int y) { textPos = QPoint(x, y); }
    QPoint getTextPos() const { return textPos; }
    void setTextSize(int w, int h) { textSize = QSize(w, h); }
    QSize getTextSize() const { return textSize; }
    void setTitle(const QString &str) { title = str; }
    void setTitleInfo(int x, int y, const QColor &color, QFont *font, int flags);
    void setTitleSize(int w, int h) { titleSize = QSize(w, h); }
    void setSwitchTextColor(const QColor &inactive, const QColor &active);
    void setImage(const QString &inactivePath, const QString &activePath);
    void setSwitchColor(const QColor &inactive, const QColor &active);
    void setSelected(bool flag) { selected = flag; }
    bool isSelected() const { return selected; }
    void setHitFlag(bool flag) { hit = flag; }
    bool isHit() const { return hit; }
    QPoint getPos() const { return pos; }
    QSize getSize() const { return size; }

    // Inclusive test in list coordinates.
    bool hitTest(int x, int y) const;
    bool hitTest(const QPoint &point) const { return hitTest(point.x(), point.y()); }

    void draw(QPainter &painter, QPoint origin);

    friend struct ComponentInspector; // tests look inside (tests/support/componentinspector.h)
private:
    bool selected = false;
    bool hit = false;
    QPoint pos{0, 0};
    QSize size{-1, -1};
    QPoint hotPos{0, 0};
    QSize hotSize{-1, -1};
    QPixmap inactiveImg, activeImg;
    bool useActiveImg = false;
    QString text;
    QFont *textFont = nullptr; // owned by the screen object
    QPoint textPos{0, 0};
    int textFlags = 0;
    QSize textSize{-1, -1};
    QColor textActiveColor, textInActiveColor;
    QString title;
    QFont *titleFont = nullptr; // owned by the screen object
    QPoint titlePos{0, 0};
    int titleFlags = 0;
    QSize titleSize{-1, -1};
    QColor titleActiveColor, titleInActiveColor;
    bool activeSwitchColor = false;
    QColor activeColor, inactiveColor;
};

class ListBox : public UIComponent
{
public:
    ListBox() = default;

    bool isComponentPressed() const override { return isHit() >= 0; }
    void clearPressed() override { clearHit(); }

    void setData(int x, int y) { pos = QPoint(x, y); }
    // Replace the rows by n default rows.
    void initWithSize(int n);
    // Append default rows or drop rows from index n on.
    void resizeItemCount(int n);
    ListItem *getItem(int n);
    const ListItem *getItem(int n) const;
    int getItemCount() const { return items.size(); }

    // Select row n alone (out of range: nothing changes).
    void setSelected(int n);
    bool isSelected(int n) const;
    bool isSelected() const { return getCurrentSelect() >= 0; }
    int getCurrentSelect() const;
    QString getCurrentText() const;
    QString getText(int n) const;
    void clearSelection();
    void clearHit();
    // Index of the first hit row, or -1.
    int isHit() const;

    void getItemGeometry(int n, QPoint &itemPos, QSize &itemSize) const;
    QPoint getTextPos(int n) const;
    QSize getTextSize(int n) const;
    QPoint getPos() const { return pos; }
    void setVisible(bool flag) { visible = flag; }
    bool isVisible() const { return visible; }

    // The first row whose touch rectangle holds the point (canvas
    // coordinates); -1 and false when none does.
    bool hitTest(const QPoint &testPos, int &selectItem) const;
    bool hitTest(int x, int y, int &selectItem) const { return hitTest(QPoint(x, y), selectItem); }

    // Every row; the screen tests `visible`.
    void draw(QPainter &painter);

    friend struct ComponentInspector; // tests look inside (tests/support/componentinspector.h)
private:
    bool visible = false;
    QList<ListItem> items;
    QPoint pos{0, 0};
};

#endif // KWQ_LISTBOX_H
