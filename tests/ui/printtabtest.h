#ifndef KWQ_PRINTTABTEST_H
#define KWQ_PRINTTABTEST_H

// What the Print tab's tests share: a screen started on the Print tab over
// the print fixture tree, the folder of a storage opened the way the
// chooser opens it, the colour of a preview, the general message box, and
// the build rows of data-driven tests. The test files reach the screen's
// state through their own specialisations; this one holds the helpers.

#include "paintwidget-print.h"
#include "printtree.h"
#include "screenfixture.h"

#include "kwqplatform.h"

#include <QImage>
#include <QTest>

struct PrintTestKit;
template <> struct PaintWidgetInspector::Area<PrintTestKit>
{
    // The splash ended, the Print tab's storage chooser on screen.
    static void onPrintTab(PaintWidget &s)
    {
        s.loadingTimer.stop();
        s.isPreLoading = false;
        s.isInitialized = true;
        s.currentTab = 3;
        s.setCurrentTab(3);
        s.currentFolderView = 0;
    }
    // Open a storage from the chooser with a tap: 1 local, 2 SD, 3 USB.
    static void openStorage(kwqscreen::ScreenFixture &fx, int view)
    {
        PaintWidget &s = fx.screen();
        onPrintTab(s);
        fx.tapComponent(view == 1 ? s.buttonLocal : view == 2 ? s.buttonSD : s.buttonUSB);
    }
    // The index of the tile named `name` on the page, or -1.
    static int tileOf(PaintWidget &s, const QString &name)
    {
        for (int i = 0; i < s.textModels.size(); ++i)
            if (s.buttonModels[i].isVisible() && s.textModels[i].getText() == name)
                return i;
        return -1;
    }
    // Tap the tile named `name`.
    static void tapTile(kwqscreen::ScreenFixture &fx, const QString &name)
    {
        const int i = tileOf(fx.screen(), name);
        QVERIFY2(i >= 0, qPrintable(name));
        fx.tapComponent(fx.screen().buttonModels[i]);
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
        return s.buttonModels[i].imgList.isEmpty() ? QColor() : centreColour(s.buttonModels[i].imgList.first());
    }
    // The general message box: its text while shown, then closed.
    static QString takeMessage(PaintWidget &s)
    {
        if (!s.messageBox.isVisible())
            return QString();
        s.messageBox.setVisible(false);
        return s.messageBox.textStr;
    }
};

namespace printtest {

using Kit = PaintWidgetInspector::Area<PrintTestKit>;

inline void addBuilds()
{
    QTest::addColumn<UiBuild>("build");
    for (UiBuild b : kwqscreen::allBuilds())
        QTest::newRow(qPrintable(kwqscreen::buildName(b))) << b;
}

} // namespace printtest

#endif // KWQ_PRINTTABTEST_H
