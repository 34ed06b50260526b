// The folder page of a storage: its title or path, one page of file and
// folder tiles, the page counter, the edit mode with its tool bar, the
// copy-and-move mode in which only folders stand out as destinations, the
// wait panel while files are copied or moved and its result box, the USB
// hint at a stick's root, and the boards drawn over the page: the file's
// details pop-up and the two firmware panels (the frame picks which).

#include "paintwidget-print.h"

#include <QPainter>

using namespace pagekit;
using namespace printtab;

namespace {

} // namespace

void PaintWidget::drawFolderPage(int w, int h, QPainter &painter)
{
    const bool portrait = screenBuild == UiBuild::Portrait;
    const int headerY = portrait ? 83 : 87;

    // 1. The title band with the storage's icon and name, or the path.
    fillRect(painter, QRect(0, headerY, w, 58), palette::TITLE_BAR);
    if (showPath) {
        tab4HeaderPath.draw(painter);
        folderPathLabel.setText(pathName);
        folderPathLabel.draw(painter);
    } else {
        QString title;
        switch (currentFolderView) {
        case 1:
            tab4Header1.draw(painter);
            title = tr("Local storage");
            break;
        case 2:
            tab4Header2.draw(painter);
            title = tr("SD Card");
            break;
        case 3:
            tab4Header3.draw(painter);
            title = tr("USB storage");
            break;
        default:
            break;
        }
        drawText(painter, QRect(124, headerY, w / 2, 58), ALIGN_LEFT, title, Qt::white, text15Font);
    }

    // 2. The tiles; in copy-and-move mode files are veiled.
    const bool editMode = showFileListEditMode;
    const bool copyMoveMode = showFileListEditMode && showFileListCopyMoveMode;
    QList<QFileInfo> page;
    if (copyMoveMode)
        fileManager.getCurrentPageList(page);
    for (int i = 0; i < buttonModels.size(); ++i) {
        ImageButton &button = buttonModels[i];
        if (!button.isVisible())
            continue;
        button.draw(painter, QPoint(0, 0), false);
        TextLabel *name = listSlot(textModels, i);
        if (!name)
            continue;
        const bool veiled = copyMoveMode && i < page.size() && !page.at(i).isDir();
        if (!veiled) {
            name->draw(painter);
            continue;
        }
        // Both colours of the label come back as they were.
        const QColor text = name->getTextColor();
        const QColor pressed = name->getTextPressedColor();
        name->setTextColor(palette::VEILED_TEXT);
        name->draw(painter);
        name->setTextColor(text);
        name->setTextPressedColor(pressed);
        fillRect(painter, button.getRect(), palette::SHADE);
    }

    // 3-4. Back, and the edit button on internal storage.
    buttonBack.draw(painter, QPoint(0, 0), false);
    if (currentFolderView == 1)
        buttonFileListEdit.draw(painter, QPoint(0, 0), false);

    if (editMode && !copyMoveMode) {
        // 5. The edit tool bar in place of the paging.
        for (ImageButton *b : {&buttonFileListAddFolder, &buttonFileListCopy, &buttonFileListMove,
                               &buttonFileListRename, &buttonFileListDelete})
            b->draw(painter, QPoint(0, 0), false);
        if (buttonFileListDeleteConfirm.isVisible())
            buttonFileListDeleteConfirm.draw(painter);
    } else {
        // 6. Paging, the USB hint, and the paste buttons.
        const int pages = fileManager.getPages();
        const int index = fileManager.getCurrentIndex();
        if (pages > 0) {
            drawPager(painter, portrait ? QRect(384, 373, 255, 42) : QRect(179, 794, 250, 50), index, pages,
                      tab1_showNumFont, buttonNext, buttonPrev);
        }
        if (fileManager.isRoot() && fileManager.isUSBStorage()) {
            const QString sentence = tr("FAT32-formatted USB 2.0 Flash Drive is recommended.");
            const QString firstHalf = tr("FAT32-formatted USB 2.0");
            const QString secondHalf = tr("Flash Drive is recommended.");
            if (portrait) {
                const QRect rect = fileManager.getCurrentItemNumInPage() > 0 ? QRect(0, 413, w, 50) : QRect(0, 0, w, h);
                drawText(painter, rect, ALIGN_CENTER, sentence, palette::NOTE, text15Font);
            } else {
                QFont &font = globalLanguage == LANG_JAPANESE  ? tab1_showNumSmallFont
                              : globalLanguage == LANG_SPANISH ? tab1_textFont
                                                               : text15Font;
                if (globalLanguage == LANG_RUSSIAN) {
                    drawText(painter, QRect(0, 0, w, h), ALIGN_CENTER, firstHalf, palette::NOTE, font);
                    drawText(painter, QRect(0, 30, w, h), ALIGN_CENTER, secondHalf, palette::NOTE, font);
                } else {
                    drawText(painter, QRect(0, 0, w, h), ALIGN_CENTER, sentence, palette::NOTE, font);
                }
            }
        }
        if (!copyMoveMode)
            return;
        buttonFileListPasteOK.draw(painter, QPoint(0, 0), false);
        buttonFileListPasteCancel.draw(painter, QPoint(0, 0), false);
    }

    // 7-8. The copy or move under way, and its result.
    if (copymoveTimer.isActive())
        drawFullScreenLoadingPanel(isFileListCopyMode ? tr("Files or folders is copying...")
                                                      : tr("Files or folders is moving..."),
                                   w, h, painter);
    if (copymoveMessageBox.isVisible())
        copymoveMessageBox.draw(painter);
}

// ---- Boards over the folder page ----

void PaintWidget::drawFolderPopup(int w, int h, QPainter &painter)
{
    const bool portrait = screenBuild == UiBuild::Portrait;
    PrintArea::drawFilePopup(*this,
                             {selectFileInfo.fileName(), selectFileInfo.size(), true, portrait ? 332 : 390,
                              portrait ? 332 : 380, popupPanelModelImg, popupPanelAlphaImg, 449},
                             {&buttonPrint, &buttonClosePanel, &buttonModelDelete}, w, h, painter);
    if (showModelDeleteConfirmPanel)
        modelDeleteConfirm.draw(painter);
}

void PaintWidget::drawFirmwareConfirmPanel(int, int, QPainter &painter)
{
    if (firmUpdateConfirm.isVisible())
        firmUpdateConfirm.draw(painter);
}

void PaintWidget::drawFirmwareUpdatePanel(int w, int h, QPainter &painter)
{
    const bool portrait = screenBuild == UiBuild::Portrait;
    const bool japanese = globalLanguage == LANG_JAPANESE;
    const QString text = tr("Updating firmware...");
    const QRect box = portrait ? QRect(128, 247, w - 256, 177) : QRect(9, 459, w - 18, 177);
    const QRect textRect = portrait ? QRect(158, 272, w - 316, 107) : QRect(39, 484, w - 78, 107);
    QFont &font = !portrait && japanese ? tab3_unitFont : tab1_numberFont;
    const int gap = !portrait && japanese ? 15 : 30;
    dim(w, h, painter);
    fillRect(painter, box, palette::BOX);
    drawText(painter, textRect, ALIGN_TOP_CENTER, text, Qt::white, font);
    const int textWidth = TextLabel::getTextWidth(text, font, painter);
    waitLoadAnim.SetData(box.x() + box.width() / 2 + textWidth / 2 + gap, textRect.y());
    waitLoadAnim.draw(painter);
}
