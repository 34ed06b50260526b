#ifndef KWQ_MESSAGEBOX_H
#define KWQ_MESSAGEBOX_H

// The screen's modal panels, drawn over a dimmed screen while visible:
// MessageBoxPanel (a title, an optional detail text and one close button)
// and InfoConfirmPanel (a title, any number of detail lines, OK and
// Cancel). The box grows upwards with its detail text. The hit tests
// compute the buttons' places from the geometry alone, so a panel answers
// touches before it is first painted.

#include "ui/imagebutton.h"
#include "ui/uicomponent.h"

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

class QPainter;

class MessageBoxPanel : public UIComponent
{
public:
    MessageBoxPanel() = default;

    bool isComponentPressed() const override { return buttonClose.isPressed(); }
    void clearPressed() override { buttonClose.setPressed(false); }

    // Box place and size (without detail text) and the dimmed area.
    void setData(int x, int y, int w, int h, int wholeW, int wholeH);
    // The close button: buttonWidth x 62, red while pressed.
    void init(QFont *font, int buttonWidth);
    void setTextInfo(QFont *font, const QColor &color);
    void setDetailTextInfo(QFont *font, const QColor &color);
    void setButtonText(const QString &caption) { buttonClose.setText(caption); }
    // Title and detail; an empty detail removes the detail area.
    void setText(const QString &title, const QString &detail);
    void setPos(int x, int y) { pos = QPoint(x, y); }
    void setPos(const QPoint &point) { pos = point; }
    QPoint getPos() const { return pos; }
    void setVisible(bool flag) { visible = flag; }
    bool isVisible() const { return visible; }
    void setPressed(bool flag) { buttonClose.setPressed(flag); }
    bool isPressed() const { return buttonClose.isPressed(); }

    // The box as drawn (taller with detail text).
    QRect boxRect() const;
    // Where the close button is drawn.
    QPoint closeButtonPos() const;
    // True on the close button (bounds inclusive).
    bool hitTest(int x, int y) const;
    bool hitTest(const QPoint &point) const { return hitTest(point.x(), point.y()); }

    void draw(QPainter &painter);

    friend struct ComponentInspector; // tests look inside (tests/support/componentinspector.h)
private:
    bool visible = false;
    QPoint pos{0, 0};
    int width = 0;
    int height = 0;
    int totalWidth = 0;
    int totalHeight = 0;
    QFont *textFont = nullptr; // owned by the screen object
    QColor fontColor;
    QString textStr;
    QFont *detailTextFont = nullptr; // none: the title font
    QColor detailFontColor;
    QString detailStr;
    ImageButton buttonClose;
};

class InfoConfirmPanel : public UIComponent
{
public:
    enum InfoConfirmButtonType { BUTTON_NONE = 0, BUTTON_CANCEL = 1, BUTTON_OK = 2 };

    InfoConfirmPanel() = default;

    bool isComponentPressed() const override { return buttonCancel.isPressed() || buttonOK.isPressed(); }
    void clearPressed() override;

    void setData(int x, int y, int w, int h, int wholeW, int wholeH);
    // Both buttons: 170 x 62, red while pressed.
    void init(QFont *font);
    void setTextInfo(QFont *font, const QColor &color);
    void setDetailTextInfo(QFont *font, const QColor &color);
    void setButtonText(InfoConfirmButtonType which, const QString &caption);
    // Title; a non-empty detail is appended to the lines (earlier lines stay).
    void setText(const QString &title, const QString &detail);
    void addDetailText(const QString &line);
    void clearDetailTextList() { detailStrLines.clear(); }
    void setPos(int x, int y) { pos = QPoint(x, y); }
    void setPos(const QPoint &point) { pos = point; }
    QPoint getPos() const { return pos; }
    void setVisible(bool flag) { visible = flag; }
    bool isVisible() const { return visible; }

    // BUTTON_NONE sets both buttons.
    void setPressed(bool flag, InfoConfirmButtonType type);
    // Cancel first, then OK, else BUTTON_NONE.
    InfoConfirmButtonType isPressed() const;

    QRect boxRect() const;
    QPoint okButtonPos() const;
    QPoint cancelButtonPos() const;
    InfoConfirmButtonType hitTest(int x, int y) const;
    InfoConfirmButtonType hitTest(const QPoint &point) const { return hitTest(point.x(), point.y()); }

    void draw(QPainter &painter);

    friend struct ComponentInspector; // tests look inside (tests/support/componentinspector.h)
private:
    bool visible = false;
    QPoint pos{0, 0};
    int width = 0;
    int height = 0;
    int totalWidth = 0;
    int totalHeight = 0;
    QFont *textFont = nullptr; // owned by the screen object
    QColor fontColor;
    QString textStr;
    QFont *detailTextFont = nullptr; // none: the title font
    QColor detailFontColor;
    QStringList detailStrLines;
    ImageButton buttonCancel;
    ImageButton buttonOK;
};

using InfoConfirmButtonType = InfoConfirmPanel::InfoConfirmButtonType;

#endif // KWQ_MESSAGEBOX_H
