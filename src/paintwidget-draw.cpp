// The paint entry and the page dispatcher. Every repaint draws the one page
// the state selects (visiblePage, first match wins), then the overlays of
// that page, then the touch cursor; nothing survives from one frame to the
// next. The default build turns its 600 x 1024 canvas onto the panel.
//
// Also here, because they belong to the dispatch itself: the start-up
// splash, the settings frame with its sub-page order, the tab frame shared
// by the four tabs, the print-completed overlay and the boards that close a
// folder listing. The pages themselves are the areas' entries.

#include "paintwidget.h"
#include "paintwidget-kit.h"

#include <QPainter>
#include <QTransform>

using namespace pagekit;

namespace {

// Height of the header band's title area (drawHeaderBackground).
int titleHeight(UiBuild build)
{
    // Passed to drawHeaderBackground by both the settings frame and the tab frame, which keeps
    // their headers the same height.
    return build == UiBuild::Portrait ? 53 : 58;
}

// Top of the page body under the header band.
int bodyTop(UiBuild build)
{
    // The y at which drawTabFrame places the background pictures of the Home and Utilities tabs.
    return build == UiBuild::Portrait ? 83 : 87;
}

} // namespace

// ---- Paint entry ----

QTransform PaintWidget::canvasToPanel() const
{
    // Starts as the identity, which is what the portrait build returns unchanged.
    QTransform turn;
    if (screenBuild == UiBuild::Default) {
        // QTransform applies the last operation to a point first, so the turn happens before the
        // shift: canvas (x, y) lands on widget (y, height - x). On a widget 1024 x 600, canvas (0,
        // 0) goes to the bottom left corner (0, 600) and canvas (600, 0) to the top left (0, 0).
        // Swapping the two calls would move the picture off the widget.
        turn.translate(0, height());
        turn.rotate(-90);
    }
    return turn;
}

// The whole frame is drawn; the painter is clipped to the region the event
// asks for, so a repaint of one readout's area changes only that area.
void PaintWidget::paintEvent(QPaintEvent *)
{
    const int widgetW = width();
    const int widgetH = height();
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    // The turned canvas is as wide as the widget is high, so the sizes are passed swapped: a
    // widget 1024 x 600 gives the pages w = 600 and h = 1024. The page code can then ignore the
    // turn.
    if (screenBuild == UiBuild::Default) {
        // The false replaces the painter's world transform instead of combining with it.
        painter.setWorldTransform(canvasToPanel(), false);
        processPaintEvent(widgetH, widgetW, painter);
    } else {
        processPaintEvent(widgetW, widgetH, painter);
    }
    // Drawn last to stay above every page and overlay. The turn is still set on the painter, so
    // the cursor position is taken in canvas coordinates.
    drawCursor(painter);
}

// ---- Page selection ----

ScreenPage PaintWidget::visiblePage() const
{
    // The order of these tests is the priority of the pages. Several flags may be set at once and
    // the first one wins: with isPreLoading and showSettingPanel both set, the splash is shown,
    // and the settings appear once isPreLoading clears. A new page must be placed with this in
    // mind.
    if (showPowerDownPanel)
        return ScreenPage::PowerDown;
    if (showScreenSaverPanel)
        return ScreenPage::ScreenSaver;
    if (isPreLoading)
        return ScreenPage::PreLoading;
    if (showPowerLossPanel)
        return ScreenPage::PowerLoss;
    if (showSerialLogPanel)
        return ScreenPage::SerialLog;
    // The flag alone is not enough: outside the portrait build or with calibration mode off it is
    // ignored, and the later tests decide.
    if (screenBuild == UiBuild::Portrait && enableCalibrateMode && showCalibrationPanel)
        return ScreenPage::Calibration;
    // Both test pages also need factory mode; without it their flags have no effect on the page
    // shown.
    if (isFactoryMode && showScreenColorTestPanel)
        return ScreenPage::ColorTest;
    if (isFactoryMode && showScreenTouchTestPanel)
        return ScreenPage::TouchTest;
    if (showSettingPanel)
        return ScreenPage::Settings;
    // The three step flags count only on the Utilities tab. If one is still set while another tab
    // is selected, that tab is drawn as usual.
    if (currentTab == 2 && (showExtrudeRetractPanel || showExtrudeRetractStep || showPreExtrudeStep))
        return ScreenPage::FilamentPanel;
    return ScreenPage::Tab;
}

// Names the body of the tab frame. None means that only the frame is drawn.
TabPage PaintWidget::visibleTabPage() const
{
    switch (currentTab) {
    case 0:
        return TabPage::Home;
    case 1:
        return TabPage::Tune;
    case 2:
        return TabPage::Utilities;
    case 3:
        // On the Print tab a positive currentFolderView is an open folder, while 0 and -1 to -3
        // are fixed views. For example, 2 gives the folder page, -3 the dashboard, and -4 gives
        // None.
        if (currentFolderView > 0)
            return TabPage::PrintFolder;
        switch (currentFolderView) {
        case 0:
            return TabPage::PrintStorage;
        case -1:
            return TabPage::PrintUpload;
        case -2:
            return TabPage::PrintTempTasks;
        case -3:
            return TabPage::PrintDashboard;
        default:
            return TabPage::None;
        }
    default:
        return TabPage::None;
    }
}

// ---- Dispatch ----

void PaintWidget::processPaintEvent(int w, int h, QPainter &painter)
{
    // Each case draws its page first and then the overlays allowed over it, since later calls
    // paint on top. The power-down page and the screen saver have no closing sequence, so neither
    // a message box nor the board error is drawn over them.
    switch (visiblePage()) {
    case ScreenPage::PowerDown:
        drawPowerDownPage(w, h, painter);
        break;
    case ScreenPage::ScreenSaver:
        drawScreenSaver(w, h, painter);
        break;
    case ScreenPage::PreLoading:
        drawPreLoadingPage(w, h, painter);
        drawBaseOverlays(w, h, painter);
        break;
    case ScreenPage::PowerLoss:
        drawPowerLossPage(w, h, painter);
        drawBaseOverlays(w, h, painter);
        break;
    case ScreenPage::SerialLog:
        drawSerialLogPanel(w, h, painter);
        drawBaseOverlays(w, h, painter);
        break;
    case ScreenPage::Calibration:
        drawCalibrationPage(w, h, painter);
        // The calibration and filament pages add the notice panel to the base overlays; the
        // splash, power-loss, serial log and test pages do without it.
        drawNotifyOverlays(w, h, painter);
        break;
    case ScreenPage::ColorTest:
        drawScreenColorTestPage(w, h, painter);
        drawBaseOverlays(w, h, painter);
        break;
    case ScreenPage::TouchTest:
        drawScreenTouchTestPage(w, h, painter);
        drawBaseOverlays(w, h, painter);
        break;
    case ScreenPage::Settings:
        drawSettingFrame(w, h, painter);
        drawSettingOverlays(w, h, painter);
        break;
    case ScreenPage::FilamentPanel:
        drawFilamentPanel(w, h, painter);
        drawNotifyOverlays(w, h, painter);
        break;
    case ScreenPage::Tab:
        drawTabFrame(w, h, painter);
        drawTabOverlays(w, h, painter);
        break;
    }
}

// ---- Closing sequences ----

// The serial-connection panel, the message box and, topmost, the board error.
void PaintWidget::drawBaseOverlays(int w, int h, QPainter &painter)
{
    // The order of the calls is the stacking order. The other closing sequences end with this
    // method, so these panels lie above everything those sequences draw.
    drawSerialPanel(painter);
    if (messageBox.isVisible())
        messageBox.draw(painter);
    if (showBoardErrorPanel)
        drawBoardErrorPanel(w, h, painter);
}

// The notice goes below the base overlays, so a message box or the board error can cover it.
void PaintWidget::drawNotifyOverlays(int w, int h, QPainter &painter)
{
    drawNotifyPanel(w, h, painter);
    drawBaseOverlays(w, h, painter);
}

// Puts the loading panel between the notice and the base overlays. One panel serves both file
// loading and print loading, so it is drawn once even when both flags are set.
void PaintWidget::drawSettingOverlays(int w, int h, QPainter &painter)
{
    drawNotifyPanel(w, h, painter);
    if (isFileLoading || isPrintLoading)
        drawFileLoadingPanel(w, h, painter);
    drawBaseOverlays(w, h, painter);
}

// The same sequence as for the settings, with the print-completed overlay between the notice and
// the loading panel. A print started from that overlay can thus show its loading panel above it.
void PaintWidget::drawTabOverlays(int w, int h, QPainter &painter)
{
    drawNotifyPanel(w, h, painter);
    if (showPrintCompletedInfo)
        drawPrintCompletedOverlay(w, h, painter);
    if (isFileLoading || isPrintLoading)
        drawFileLoadingPanel(w, h, painter);
    drawBaseOverlays(w, h, painter);
}

// The print-completed overlay: its picture, its three buttons and the
// request to take the models off the bed (one line in Chinese, else two).
void PaintWidget::drawPrintCompletedOverlay(int w, int h, QPainter &painter)
{
    // Dims with its own strength instead of the default one used by the other panels, and comes
    // first so that the picture and buttons are not darkened.
    dim(w, h, painter, COMPLETED_DIM_ALPHA);
    printFinishInfo.draw(painter);
    buttonPrintFinishAdd.draw(painter, QPoint(0, 0), false);
    buttonPrintFinishReprint.draw(painter, QPoint(0, 0), false);
    buttonPrintFinishDone.draw(painter, QPoint(0, 0), false);
    // The text hangs from the lower edge of the picture, so it follows if the picture is moved or
    // resized. A picture at y = 200 and 300 high gives 500: the single line then starts at 535,
    // the pair at 525 and 575.
    const int bottom = printFinishInfo.getPos().y() + printFinishInfo.getSize().height();
    const int flags = ALIGN_TOP_CENTER;
    if (globalLanguage == LANG_SIMPLIFIEDCHINESE) {
        drawText(painter, QRect(0, bottom + 35, w, 100), flags,
                 tr("Task finished! Please take the models off the bed."), Qt::white, tab1_showNumFont);
    } else {
        drawText(painter, QRect(0, bottom + 25, w, 100), flags, tr("Task finished!"), Qt::white, aboutTextFont);
        drawText(painter, QRect(0, bottom + 75, w, 100), flags, tr("Please take the models off the bed."),
                 Qt::white, aboutTextFont);
    }
}

// ---- Start-up splash ----

// The splash picture standing on the bottom edge, the progress bar, and the
// safe-mode button while it is shown and no other panel covers it.
void PaintWidget::drawPreLoadingPage(int w, int h, QPainter &painter)
{
    Q_UNUSED(w);
    // The top edge follows from the picture's height: one 900 high on a canvas of 1024 starts at y
    // = 124.
    uiDrawPixmap(painter, 0, h - loadImg.height(), loadImg);
    progressLoad.setValue(loadingValue);
    progressLoad.draw(painter);
    // The overlays are drawn after this page, so the button is left out while the message box, the
    // serial retry panel or the board error is up.
    if (buttonEnterSafeMode.isVisible() && !messageBox.isVisible() && !serialRetryPanel.isVisible() &&
        !showBoardErrorPanel)
        buttonEnterSafeMode.draw(painter, QPoint(0, 0), false);
}

// ---- Settings frame ----

void PaintWidget::drawSettingFrame(int w, int h, QPainter &painter)
{
    // Clears the whole canvas before the header and the sub-page are drawn.
    fillRect(painter, QRect(0, 0, w, h), Qt::black);
    int titleOffset = 0;
    // The -1 stands where drawTabFrame passes currentTab; it matches none of the tabs 0 to 3.
    drawHeaderBackground(-1, tr("Setting"), titleOffset, titleHeight(screenBuild), w, h, painter);
    drawHeader(painter);

    // The open sub-page, first match wins.
    if (showAboutPanel) {
        drawSettingAboutPage(w, h, painter);
    } else if (showDateTimePanel) {
        drawSettingDateTimePage(w, h, painter);
    } else if (showTimePanel) {
        drawSettingTimePage(w, h, painter);
    } else if (showTimeZonePanel) {
        drawSettingTimeZonePage(w, h, painter);
    } else if (showSettingStepPerUnitPanel) {
        drawSettingStepPerUnitPage(w, h, painter);
    } else if (showPIDAutoTuneProcessPanel) {
        // The progress page is tested before the extruder choice and the setup page, so it is the
        // one shown even if their flags are still set.
        drawPIDAutoTuneProcessPage(w, h, painter);
    } else if (showPIDAutoTuneSelectExtruderPanel) {
        drawPIDAutoTuneSelectExtruderPage(w, h, painter);
    } else if (showPIDAutoTuneSetupPanel) {
        drawPIDAutoTuneSetupPage(w, h, painter);
    } else if (showPIDManualTuneSelectExtruderPanel) {
        drawPIDManualTuneSelectExtruderPage(w, h, painter);
    } else if (showPIDManualTuneSetupPanel) {
        drawPIDManualTuneSetupPage(w, h, painter);
    } else if (showSettingPIDPanel) {
        // Tested after the five tuning pages, so a tuning page opened from here is drawn although
        // this flag stays set. Moving this test up would hide them.
        drawSettingPIDPage(w, h, painter);
    } else if (showSettingFirmwareParametersPanel) {
        drawSettingFirmwareParametersPage(w, h, painter);
    } else if (showSettingHardwarePanel) {
        drawSettingHardwarePage(w, h, painter);
    } else if (showSettingSecurityPanel) {
        drawSettingSecurityPage(w, h, painter);
    } else if (showSettingProcessControlPanel) {
        drawSettingProcessControlPage(w, h, painter);
    } else if (showSettingResetPanel) {
        drawSettingResetPage(w, h, painter);
    } else if (showSettingMorePanel) {
        drawSettingMorePage(w, h, painter);
    } else if (showLanguageSelectionPanel) {
        drawLanguageSelectionPage(w, h, painter);
    } else {
        // The settings list, the page of its selected row, the list overlays.
        drawSettingListPage(w, h, painter);
        // Reached only when no sub-page is open. A negative row means nothing is selected, and
        // then only the list and its overlays appear.
        const int row = listSettings.getCurrentSelect();
        if (row >= 0) {
            // The row numbers are held in fields, not constants, so they are compared one by one;
            // a row that matches none of them gets no page beside the list.
            if (row == listSettingMachineIndex)
                drawSettingMachinePage(w, h, painter);
            else if (row == listSettingEthernetIndex)
                drawSettingEthernetPage(w, h, painter);
            else if (row == listSettingWifiIndex)
                drawSettingWifiPage(w, h, painter);
            else if (row == listSettingOtherIndex)
                drawSettingOtherPage(w, h, painter);
        }
        // Unlike the sub-pages these are separate tests, so several panels may be drawn in one
        // frame, the later above the earlier and the information box on top.
        if (showMachineNamePanel)
            drawMachineNamePanel(w, h, painter);
        if (showReleaseNotePanel)
            drawReleaseNotePanel(w, h, painter);
        if (showEtherernetPanel)
            drawEthernetParamPanel(w, h, painter);
        if (showWifiPasswordPanel)
            drawWifiPasswordPanel(w, h, painter);
        if (showWifiAddPanel)
            drawWifiAddPanel(w, h, painter);
        if (showLoadingPanel)
            drawNetworkLoadingPanel(w, h, painter);
        if (listInfoBox.isVisible())
            listInfoBox.draw(painter);
    }

    // The tail of every settings page.
    if (showWifiConnectErrorPanel)
        drawWifiConnectErrorPanel(w, h, painter);
}

// ---- Tab frame ----

void PaintWidget::drawTabFrame(int w, int h, QPainter &painter)
{
    // The frame is built from back to front: black, the tab's picture, the header band, the tab
    // buttons, the header and last the page body.
    fillRect(painter, QRect(0, 0, w, h), Qt::black);
    const bool portrait = screenBuild == UiBuild::Portrait;
    QString title;
    switch (currentTab) {
    case 0:
        uiDrawPixmap(painter, 0, bodyTop(screenBuild), tab1_tabImg);
        title = tr("Home");
        // The position is set on every frame and before the draw, because it differs between the
        // builds.
        if (portrait)
            imgBuildPlate.setPos(555, 394);
        else
            imgBuildPlate.setPos(37, 808);
        imgBuildPlate.draw(painter);
        break;
    case 1:
        title = tr("Tune");
        break;
    case 2:
        uiDrawPixmap(painter, 0, bodyTop(screenBuild), tab3_tabImg);
        title = tr("Utilities");
        break;
    case 3:
        title = tr("Print");
        break;
    // For a tab outside 0 to 3 the title stays empty, and visibleTabPage gives None, so the header
    // and the buttons are still drawn.
    default:
        break;
    }
    int titleOffset = 0;
    // Comes after the tab picture so that the band covers any part reaching into it, and before
    // the buttons so that it does not hide them.
    drawHeaderBackground(currentTab, title, titleOffset, titleHeight(screenBuild), w, h, painter);
    buttonTab1.draw(painter, QPoint(0, 0), false);
    buttonTab2.draw(painter, QPoint(0, 0), false);
    buttonTab3.draw(painter, QPoint(0, 0), false);
    buttonTab4.draw(painter, QPoint(0, 0), false);
    buttonSetting.draw(painter, QPoint(0, 0), false);
    drawHeader(painter);

    switch (visibleTabPage()) {
    case TabPage::Home:
        drawHomePage(w, h, painter);
        break;
    case TabPage::Tune:
        drawTunePage(w, h, painter);
        break;
    case TabPage::Utilities:
        drawUtilitiesPage(w, h, painter);
        break;
    case TabPage::PrintStorage:
        drawPrintStoragePage(w, h, painter);
        break;
    case TabPage::PrintUpload:
        drawUploadQueuePage(w, h, painter);
        break;
    case TabPage::PrintTempTasks:
        drawTempTaskPage(w, h, painter);
        break;
    case TabPage::PrintDashboard:
        drawDashboardPage(w, h, painter);
        break;
    case TabPage::PrintFolder:
        drawFolderPage(w, h, painter);
        // Called for an open folder only; the boards need the listing beneath them and do not
        // appear over the other Print views.
        drawFolderClosingBoards(w, h, painter);
        break;
    case TabPage::None:
        break;
    }
}

// ---- Boards that close a folder listing ----

void PaintWidget::drawFolderClosingBoards(int w, int h, QPainter &painter)
{
    // Each branch returns, so at most one board is drawn per frame: the popup first, then the
    // firmware question, its progress, its result and finally the name boards.
    if (showPopupPanel) {
        drawFolderPopup(w, h, painter);
        return;
    }
    if (showFirmwareConfirmPanel) {
        drawFirmwareConfirmPanel(w, h, painter);
        return;
    }
    if (showFirmwareUpdatePanel) {
        drawFirmwareUpdatePanel(w, h, painter);
        // The bar is given the current progress just before it is drawn, so updating
        // firmwareUpdateProgress and repainting is enough to move it.
        progressFirmUpdate.setValue(firmwareUpdateProgress);
        progressFirmUpdate.draw(painter);
        return;
    }
    if (firmUpdateResultBox.isVisible()) {
        firmUpdateResultBox.draw(painter);
        return;
    }

    // The add-folder or the rename board: a name field with its keyboard.
    TextEdit *edit = nullptr;
    // The two boards differ only in their widgets and title. The pointers are filled as one set by
    // either branch, and the final else returns, so none is null when the shared drawing below
    // uses it.
    AlphabetKeyboard *keyboard = nullptr;
    ImageButton *cancel = nullptr, *ok = nullptr, *clear = nullptr;
    QString title;
    // Adding a folder is tested first and wins if both flags are set.
    if (showAddFolderNamePanel) {
        edit = &addDirNameEdit;
        keyboard = &addDirNameBoard;
        cancel = &buttonAddDirNameCancel;
        ok = &buttonAddDirNameOK;
        clear = &buttonAddDirClear;
        title = tr("Folder Name");
    } else if (showRenamePanel) {
        edit = &renameEdit;
        keyboard = &renameBoard;
        cancel = &buttonRenameCancel;
        ok = &buttonRenameOK;
        clear = &buttonRenameClear;
        // The entry to be renamed decides the wording: a directory gives "Rename Folder", anything
        // else "Rename File".
        title = selectRenameFile.isDir() ? tr("Rename Folder") : tr("Rename File");
    } else {
        return;
    }
    dim(w, h, painter);
    // Portrait uses a band across the full width and shows no title. The default build uses a box
    // from x = 25 to 576 on its canvas of 600, with the title inside it.
    if (screenBuild == UiBuild::Portrait) {
        fillRect(painter, QRect(0, 106, w, 133), palette::BOARD_BAND);
    } else {
        fillRect(painter, QRect(25, 222, 551, 250), palette::BOARD_BAND);
        drawText(painter, QRect(43, 239, 390, 50), ALIGN_TOP_LEFT, title, Qt::white, numberKeyboardFont);
    }
    edit->draw(painter);
    // The keyboard can be hidden while its board stays open, so it has its own test.
    if (keyboard->isVisible())
        keyboard->draw(painter);
    cancel->draw(painter, QPoint(0, 0), false);
    ok->draw(painter, QPoint(0, 0), false);
    clear->draw(painter, QPoint(0, 0), false);
}

// ---- Touch cursor ----

// A blue disc with a red cross at the last touch point, when "-cursor" is on.
void PaintWidget::drawCursor(QPainter &painter)
{
    if (!showCursor)
        return;
    const int x = mouseCursorPos.x();
    const int y = mouseCursorPos.y();
    // The saved state brings back the caller's pen and brush after the cursor is drawn.
    painter.save();
    painter.setBrush(QBrush(Qt::blue));
    painter.setPen(Qt::blue);
    // A QRect made from two corners includes both of them, so the disc is 30 pixels wide: a touch
    // at (100, 200) fills x from 85 to 114 and y from 185 to 214.
    painter.drawEllipse(QRect(QPoint(x - 15, y - 15), QPoint(x + 14, y + 14)));
    // The cross comes second, so it lies on the disc, with its centre exactly on the touch point.
    painter.setPen(Qt::red);
    painter.drawLine(x - 15, y, x + 15, y);
    painter.drawLine(x, y - 15, x, y + 15);
    painter.restore();
}
