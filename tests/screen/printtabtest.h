#ifndef KWQ_PRINTTABTEST_H
#define KWQ_PRINTTABTEST_H

// What the Print tab's tests share: a screen started on the Print tab over
// the print fixture tree, the folder of a storage opened the way the
// chooser opens it, the colour of a preview, the general message box, and
// the build rows of data-driven tests, all through the print area's
// inspector.

#include "componentinspector.h"
#include "paintwidget-print.h"
#include "printtree.h"
#include "screenfixture.h"
#include "frameinspector.h"
#include "printinspector.h"
#include "systeminspector.h"

#include "kwqplatform.h"

#include <QImage>
#include <QTest>

struct PrintTestKit
{
    // The Print tab's storage chooser as a user reaches it: a normal start
    // (once), the Print tab from the tab bar, then Back out of a folder or
    // list view.
    static void onPrintTab(PaintWidget &s)
    {
        FrameInspector frame(s);
        PrintInspector print(s);
        if (frame.isPreLoading())
            kwqscreen::splashOver(s);
        kwqscreen::tap(&s, kwqscreen::ScreenFixture::centreOf(frame.buttonTab4()));
        for (int step = 0; step < 16 && print.currentFolderView() != 0; ++step) {
            const int view = print.currentFolderView();
            const ImageButton &back = view > 0     ? print.buttonBack()
                                      : view == -1 ? print.buttonUploadBack()
                                      : view == -2 ? print.buttonTempBack()
                                                   : print.buttonSummaryBack();
            kwqscreen::tap(&s, kwqscreen::ScreenFixture::centreOf(back));
        }
    }
    // Open a storage from the chooser with a tap: 1 local, 2 SD, 3 USB.
    static void openStorage(kwqscreen::ScreenFixture &fx, int view)
    {
        PaintWidget &s = fx.screen();
        PrintInspector print(s);
        onPrintTab(s);
        fx.tapComponent(view == 1 ? print.buttonLocal() : view == 2 ? print.buttonSD() : print.buttonUSB());
    }
    // The index of the tile named `name` on the page, or -1.
    static int tileOf(PaintWidget &s, const QString &name)
    {
        PrintInspector print(s);
        for (int i = 0; i < print.textModels().size(); ++i)
            if (print.buttonModels()[i].isVisible() && print.textModels()[i].getText() == name)
                return i;
        return -1;
    }
    // Tap the tile named `name`.
    static void tapTile(kwqscreen::ScreenFixture &fx, const QString &name)
    {
        const int i = tileOf(fx.screen(), name);
        QVERIFY2(i >= 0, qPrintable(name));
        fx.tapComponent(PrintInspector(fx.screen()).buttonModels()[i]);
    }
    // The colour in the middle of a picture (invalid for a null picture).
    static QColor centreColour(const QPixmap &pixmap)
    {
        if (pixmap.isNull())
            return QColor();
        const QImage image = pixmap.toImage();
        return QColor(image.pixel(image.width() / 2, image.height() / 2));
    }
    // The preview of tile i.
    static QColor tileColour(PaintWidget &s, int i)
    {
        PrintInspector print(s);
        return ComponentInspector::imgList(print.buttonModels()[i]).isEmpty() ? QColor() : centreColour(ComponentInspector::imgList(print.buttonModels()[i]).first());
    }
    // Tap OK or Cancel of a confirmation.
    static void tapConfirm(kwqscreen::ScreenFixture &fx, InfoConfirmPanel &panel, bool ok)
    {
        fx.paint();
        const ImageButton &b = ok ? ComponentInspector::buttonOK(panel) : ComponentInspector::buttonCancel(panel);
        fx.tap((ok ? panel.okButtonPos() : panel.cancelButtonPos()) +
               QPoint(b.getRect().width() / 2, b.getRect().height() / 2));
    }
    // Tap the row of `rows` under the painted text `text`, so that what a
    // person sees and what the tap reaches agree; false when the text is
    // not painted or no row lies under it.
    static bool tapRowShowing(kwqscreen::ScreenFixture &fx, const QList<ImageButton> &rows, const QString &text)
    {
        kwqscreen::RecordingDevice rec(fx.canvasSize());
        fx.record(rec);
        const kwqscreen::TextItem *item = rec.findText(text);
        if (!item)
            return false;
        const QPoint at = item->rect.center().toPoint();
        for (const ImageButton &row : rows) {
            if (QRect(ComponentInspector::hotPos(row), ComponentInspector::hotSize(row)).contains(at)) {
                fx.tap(kwqscreen::ScreenFixture::centreOf(row));
                return true;
            }
        }
        return false;
    }
    // Tap key `index` of a keyboard (found by its own hit test).
    static void tapKey(kwqscreen::ScreenFixture &fx, const AlphabetKeyboard &board, int index)
    {
        const QRect area(board.getPos(), board.getSize());
        for (int y = area.top(); y < area.bottom(); y += 3)
            for (int x = area.left(); x < area.right(); x += 3) {
                int hit = -1;
                if (board.hitTest(QPoint(x, y), hit) && hit == index) {
                    fx.tap(QPoint(x + 4, y + 4));
                    return;
                }
            }
        QFAIL("key not found");
    }
    // The general message box: its text while shown, then closed.
    static QString takeMessage(PaintWidget &s)
    {
        SystemInspector system(s);
        if (!system.messageBox().isVisible())
            return QString();
        system.messageBox().setVisible(false);
        return ComponentInspector::textStr(system.messageBox());
    }
};

namespace printtest {

using Kit = PrintTestKit;

inline void addBuilds()
{
    QTest::addColumn<UiBuild>("build");
    for (UiBuild b : kwqscreen::allBuilds())
        QTest::newRow(qPrintable(kwqscreen::buildName(b))) << b;
}

} // namespace printtest

#endif // KWQ_PRINTTABTEST_H
