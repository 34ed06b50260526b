#ifndef KWQ_TEXTEDIT_H
#define KWQ_TEXTEDIT_H

// Single-line entry fields. They store and paint text only: the touch
// input types into them with the keyboards through setText, AppendText,
// DeleteEnd and Clear. Long entries show their end, where typing happens.
// TextEdit is drawn with colours and can show an error line; TextEditImage
// stands on a background picture with a placeholder and a password mask.

#include "ui/uicomponent.h"

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QPoint>
#include <QSize>
#include <QString>

class QPainter;

class TextEdit : public UIComponent
{
public:
    TextEdit() = default;

    bool isComponentPressed() const override { return hit; }
    void clearPressed() override { hit = false; }

    void initData();
    void setData(int x, int y, int w, int h, const QColor &color, const QColor &background, QFont *font, int flags,
                 const QString &text);
    void setBackgroundSwitch(const QColor &unfocused, const QColor &focusedFill);
    void setFocusedChange(bool flag) { noFocuseChange = flag; }

    void setText(const QString &text) { labelText = text; }
    QString getText() const { return labelText; }
    void setFlags(int flags) { textFlags = flags; }
    void setTextOffset(int x, int y) { textOffset = QPoint(x, y); }
    void setErrorFlag(bool flag) { errorFlag = flag; }
    void setErrorText(const QString &text) { errorText = text; }
    void setErrorFont(QFont *font) { errorFont = font; }
    void setNeedCursor(bool flag) { needCursor = flag; }
    bool isNeedCursor() const { return needCursor; }
    void setFocused(bool flag) { focused = flag; }
    bool isFocused() const { return focused; }
    void setHitFlag(bool flag) { hit = flag; }
    bool isHit() const { return hit; }
    void setHighlighted(bool flag) { highlighted = flag; }
    bool isHighlighted() const { return highlighted; }
    void setMaximumViewTextWidth(int w) { maxViewTextWidth = w; }
    int getMaximumViewTextWidth() const { return maxViewTextWidth; }
    void setMaximumInputTextLength(int n) { maxInputTextLength = n; }
    int getMaximumInputTextLength() const { return maxInputTextLength; }
    void setCursorMargin(int top, int bottom);
    QPoint getPos() const { return pos; }
    QSize getSize() const { return QSize(width, height); }

    // Remove the last character (nothing on an empty text).
    void DeleteEnd();
    // Empty the text and drop the error frame.
    void Clear();

    bool hitTest(int x, int y) const;
    bool hitTest(const QPoint &point) const { return hitTest(point.x(), point.y()); }

    void draw(QPainter &painter);

    friend struct ComponentInspector; // tests look inside (tests/support/componentinspector.h)
private:
    bool focused = false;
    bool hit = false;
    bool highlighted = false;
    QColor backgroundColor;
    QColor backgroundColorInActive, backgroundColorActive;
    QString labelText;
    QPoint pos{0, 0};
    int width = 0;
    int height = 0;
    int maxViewTextWidth = -1;   // pixels; 0 or less: no limit
    int maxInputTextLength = -1; // enforced by the owner, not the field
    QPoint textOffset{0, 0};
    QFont *textFont = nullptr;  // owned by the screen object
    QColor textColor;
    int textFlags = 0;
    QFont *errorFont = nullptr; // owned by the screen object
    bool needCursor = true;
    int cursorMarginTop = 10;
    int cursorMarginBottom = 10;
    bool noFocuseChange = false; // unfocused field is filled, not outlined
    bool isBackgroundSwitch = false;
    bool errorFlag = false;
    QString errorText;
};

class TextEditImage : public UIComponent
{
public:
    TextEditImage() = default;

    bool isComponentPressed() const override { return hit; }
    void clearPressed() override { hit = false; }

    void initData();
    // Geometry, colour, font, flags and text; the mask is not rebuilt.
    void setData(int x, int y, int w, int h, const QColor &color, QFont *font, int flags, const QString &text);

    // The text and its mask together.
    void setText(const QString &text);
    void AppendText(const QString &text);
    void DeleteEnd();
    void Clear();
    // The real text, never the mask.
    QString getText() const { return labelText; }

    void setBackgroundImage(const QString &path);
    void setPlaceholder(const QString &text) { placeholder = text; }
    void setPlaceholderColor(const QColor &color) { placeholderColor = color; }
    void setPlaceholderFont(QFont *font) { placeholderFont = font; }
    void setFlags(int flags) { textFlags = flags; }
    void setTextOffset(int x, int y) { textOffset = QPoint(x, y); }
    void setFocusColor(const QColor &color);
    void setMaximumViewTextWidth(int w) { maxViewTextWidth = w; }
    int getMaximumViewTextWidth() const { return maxViewTextWidth; }
    void setSecure(bool flag) { isSecure = flag; }
    bool IsSecure() const { return isSecure; }
    void setCursorMargin(int top, int bottom);
    void setFocused(bool flag) { focused = flag; }
    bool isFocused() const { return focused; }
    void setHitFlag(bool flag) { hit = flag; }
    bool isHit() const { return hit; }

    bool hitTest(int x, int y) const;
    bool hitTest(const QPoint &point) const { return hitTest(point.x(), point.y()); }

    void draw(QPainter &painter);

    friend struct ComponentInspector; // tests look inside (tests/support/componentinspector.h)
private:
    bool focused = false;
    bool hit = false;
    QPixmap backgroundImage;
    bool useFocusColor = false;
    QColor focusBorderColor;
    QString labelText;
    QString placeholder;
    QPoint pos{0, 0};
    int width = 0;
    int height = 0;
    int maxViewTextWidth = -1;
    QPoint textOffset{0, 0};
    QFont *textFont = nullptr; // owned by the screen object
    QColor textColor;
    int textFlags = 0;
    QFont *placeholderFont = nullptr; // owned by the screen object
    QColor placeholderColor;
    QString passwordText; // one '*' per character of labelText
    bool isSecure = false;
    bool needCursor = true;
    int cursorMarginTop = 10;
    int cursorMarginBottom = 12;
};

#endif // KWQ_TEXTEDIT_H
