// Print tab touch, edit mode on internal storage: the edit button, the tool
// bar, the selection and its deletion, the new-folder and rename panels
// with their keyboard and name checks, and copy and move: the chosen
// entries are kept while the user pages and walks to the target, Paste
// hands them to a copy job on a thread of its own, and touches wait for
// its one result.
//
// Entries are removed through the file system only: no part of a name is
// ever handed to a shell or a tool.

#include "paintwidget-print.h"
#include "paintwidget-kit.h"

#include "tasks/filecopymovetask.h"
#include "utility/utility.h"

#include <QDebug>
#include <QDir>
#include <QFile>

using namespace printtab;
using namespace pagekit;

namespace {

// The busy animation's period while a copy or move runs.
constexpr int COPY_MOVE_ANIMATION_MS = 80;

// Set the error line of a name field.
void setNameError(TextEdit &edit, const QString &text)
{
    edit.setErrorFlag(true);
    edit.setErrorText(text);
}

} // namespace

// ---- Edit button and tool bar ----

void PaintWidget::PrintArea::toggleEditMode(PaintWidget &s)
{
    // SD card and USB sticks have no edit mode.
    if (s.currentFolderView != 1)
        return;
    s.showFileListEditMode = !s.showFileListEditMode;
    s.showFileListCopyMoveMode = false;
    if (s.showFileListEditMode)
        s.buttonFileListEdit.setText(PaintWidget::tr("Done"));
    else
        s.restoreNormalFolderView();
}

TouchEnd PaintWidget::PrintArea::releaseEditTools(PaintWidget &s, const QPoint &point)
{
    // The tools act only while enabled: add a folder, copy, move, rename,
    // delete.
    const TouchEnd end = releaseButtons(
        {&s.buttonFileListAddFolder, &s.buttonFileListCopy, &s.buttonFileListMove, &s.buttonFileListRename,
         &s.buttonFileListDelete},
        point,
        [&s](int t) {
            QList<QFileInfo> page;
            s.fileManager.getCurrentPageList(page);
            switch (t) {
            case 0:
                s.showAddFolderNamePanel = true;
                s.addDirNameEdit.setFocused(true);
                s.addDirNameBoard.setVisible(true);
                break;
            case 1:
            case 2:
                // The chosen entries, in page order; they stay chosen while
                // the user pages and walks to the target.
                s.copyMoveSelectedFiles.clear();
                for (int i = 0; i < page.size(); ++i) {
                    const ImageButton *b = listSlot(s.buttonModels, i);
                    if (b && b->isChecked())
                        s.copyMoveSelectedFiles.append(page.at(i));
                }
                if (!s.copyMoveSelectedFiles.isEmpty()) {
                    s.isFileListCopyMode = t == 1;
                    s.showFileListCopyMoveMode = true;
                    s.fileManager.setFolderView(true);
                    s.updateCurrentDirView();
                }
                break;
            case 3:
                for (int i = 0; i < page.size(); ++i) {
                    const ImageButton *b = listSlot(s.buttonModels, i);
                    if (!b || !b->isChecked())
                        continue;
                    const QFileInfo &entry = page.at(i);
                    s.selectRenameFile = entry;
                    // A folder's name is offered whole; a file's without its
                    // suffixes, which a rename keeps.
                    s.renameEdit.setText(entry.isDir() ? entry.fileName()
                                                       : entry.fileName().section(QLatin1Char('.'), 0, 0));
                    s.renameEdit.setFocused(true);
                    s.renameEdit.setHighlighted(false);
                    s.renameBoard.setVisible(true);
                    s.showRenamePanel = true;
                    break;
                }
                break;
            default: {
                const int entries = qMin(s.fileManager.getCurrentItemNumInPage(), s.buttonModels.size());
                for (int i = 0; i < entries; ++i) {
                    if (s.buttonModels[i].isChecked()) {
                        s.buttonFileListDeleteConfirm.setVisible(true);
                        break;
                    }
                }
                break;
            }
            }
        },
        TouchEnd::PassOn, Acts::WhenEnabled);
    if (end != TouchEnd::PassOn)
        return end;

    // The selection: a touch that slid off still toggles its entry.
    const int entries = qMin(s.fileManager.getCurrentItemNumInPage(), s.buttonModels.size());
    for (int i = 0; i < entries; ++i) {
        ImageButton &b = s.buttonModels[i];
        if (!b.isPressed())
            continue;
        b.setPressed(false);
        b.setChecked(!b.isChecked());
        s.updateEditModeButtonState();
        return TouchEnd::Repaint;
    }
    return TouchEnd::Quiet;
}

// ---- Deletion ----

void PaintWidget::PrintArea::deleteChecked(PaintWidget &s)
{
    QList<QFileInfo> page;
    s.fileManager.getCurrentPageList(page);
    for (int i = 0; i < page.size(); ++i) {
        const ImageButton *b = listSlot(s.buttonModels, i);
        if (!b || !b->isChecked())
            continue;
        const QFileInfo &entry = page.at(i);
        const QString path = entry.absoluteFilePath();
        if (entry.isSymLink()) {
            // The link goes, never what it points to.
            QFile::remove(path);
        } else if (entry.isDir()) {
            QDir(path).removeRecursively();
        } else {
            // Only a G-code file owns a print data file beside it.
            const QString dataFile = isGcodeSuffix(entry.suffix()) ? Utility::getDataName(entry) : QString();
            QFile::remove(path);
            if (!dataFile.isEmpty())
                QFile::remove(dataFile);
        }
    }
    s.updateCurrentDirView();
}

// ---- Copy and move ----

TouchEnd PaintWidget::PrintArea::releaseCopyMoveTools(PaintWidget &s, const QPoint &point)
{
    // Paste and Cancel act only while enabled.
    const TouchEnd end = releaseButtons(
        {&s.buttonFileListPasteOK, &s.buttonFileListPasteCancel}, point,
        [&s](int i) {
            if (i == 0) {
                paste(s);
                return;
            }
            s.showFileListCopyMoveMode = false;
            s.fileManager.setFolderView(false);
            s.updateCurrentDirView();
        },
        TouchEnd::PassOn, Acts::WhenEnabled);
    if (end != TouchEnd::PassOn)
        return end;
    // Walking to the target: a folder opens, a file does nothing.
    QList<QFileInfo> page;
    s.fileManager.getCurrentPageList(page);
    for (int i = 0; i < page.size(); ++i) {
        ImageButton *b = listSlot(s.buttonModels, i);
        if (!b)
            break;
        if (!b->isPressed())
            continue;
        b->setPressed(false);
        if (page.at(i).isDir())
            enterFolder(s, i);
        return TouchEnd::Repaint;
    }
    return TouchEnd::Quiet;
}

void PaintWidget::PrintArea::paste(PaintWidget &s)
{
    s.showFileListCopyMoveMode = false;
    s.fileManager.setFolderView(false);
    s.updateCurrentDirView();
    const QString target = s.fileManager.getFullPath();

    // A folder cannot go into itself or below itself: judged on the
    // canonical paths, so a link cannot hide the loop.
    const QString canonicalTarget = QFileInfo(target).canonicalFilePath();
    for (const QFileInfo &chosen : qAsConst(s.copyMoveSelectedFiles)) {
        const QFileInfo entry(chosen.absoluteFilePath());
        if (!entry.isDir())
            continue;
        const QString folder = entry.canonicalFilePath();
        if (folder.isEmpty() || canonicalTarget.isEmpty())
            continue;
        if (canonicalTarget == folder || canonicalTarget.startsWith(folder + QLatin1Char('/'))) {
            s.lastFileCopyMoveTaskResult = false;
            s.copymoveMessageBox.setText(s.isFileListCopyMode ? PaintWidget::tr("File copying is failed!")
                                                              : PaintWidget::tr("File moving is failed!"),
                                         PaintWidget::tr("A folder cannot go into itself."));
            s.copymoveMessageBox.setVisible(true);
            return;
        }
    }

    auto *job = new FileCopyMoveTask;
    job->SetFileCopyMode(s.isFileListCopyMode);
    job->SetFileList(s.copyMoveSelectedFiles);
    job->SetTargetDir(target);
    FileCopyMoveTask::start(job, &s, &PaintWidget::onCopyMoveTaskResult, &PaintWidget::onCopyMoveTaskDestroyed,
                            &PaintWidget::onCopyMoveThreadDestroyed);
    s.copymoveTimer.start(COPY_MOVE_ANIMATION_MS, &s);
}

void PaintWidget::onCopyMoveTaskResult(QString, bool result)
{
    const QString text = isFileListCopyMode
                             ? (result ? tr("File copying is completed!") : tr("File copying is failed!"))
                             : (result ? tr("File moving is completed!") : tr("File moving is failed!"));
    lastFileCopyMoveTaskResult = result;
    copymoveMessageBox.setText(text, QString());
    copymoveMessageBox.setVisible(true);
    copymoveTimer.stop();
    updateCurrentDirView();
    update();
}

void PaintWidget::onCopyMoveTaskDestroyed()
{
    qDebug() << "[PaintMain]" << "copymove task destroy";
}

void PaintWidget::onCopyMoveThreadDestroyed()
{
    qDebug() << "[PaintMain]" << "copymove thread destroy";
}

// ---- Name panels ----

void PaintWidget::PrintArea::closeNamePanel(TextEdit &edit, AlphabetKeyboard &board, bool &flag)
{
    flag = false;
    edit.setText(QString());
    edit.setErrorFlag(false);
    edit.setFocused(false);
    board.setVisible(false);
}

TouchEnd PaintWidget::PrintArea::releaseNamePanel(PaintWidget &s, const QPoint &point)
{
    const bool adding = s.showAddFolderNamePanel;
    TextEdit &edit = adding ? s.addDirNameEdit : s.renameEdit;
    AlphabetKeyboard &board = adding ? s.addDirNameBoard : s.renameBoard;
    bool &flag = adding ? s.showAddFolderNamePanel : s.showRenamePanel;

    TouchEnd end = releaseButtons(
        {adding ? &s.buttonAddDirClear : &s.buttonRenameClear}, point,
        [&](int) {
            edit.setHighlighted(false);
            edit.setText(QString());
            edit.setErrorFlag(false);
            if (!adding)
                edit.setFocused(true);
        },
        TouchEnd::PassOn);
    if (end != TouchEnd::PassOn)
        return end;
    switch (releaseEdit(edit, point)) {
    case Field::Taken:
        board.setVisible(true);
        edit.setErrorFlag(false);
        return TouchEnd::Repaint;
    case Field::Missed:
        return TouchEnd::Repaint;
    case Field::NotHit:
        break;
    }
    end = releaseButtons(
        {adding ? &s.buttonAddDirNameCancel : &s.buttonRenameCancel,
         adding ? &s.buttonAddDirNameOK : &s.buttonRenameOK},
        point,
        [&](int i) {
            if (i == 0)
                closeNamePanel(edit, board, flag);
            else if (adding)
                addFolder(s);
            else
                renameEntry(s);
        },
        TouchEnd::PassOn);
    if (end != TouchEnd::PassOn)
        return end;
    if (!board.isVisible())
        return TouchEnd::Quiet;
    return releaseNameKeyboard(board, edit, point);
}

TouchEnd PaintWidget::PrintArea::releaseNameKeyboard(AlphabetKeyboard &board, TextEdit &edit, const QPoint &point)
{
    const int key = releaseKey(board, point);
    if (key < 0)
        return TouchEnd::Quiet;
    const int characters = board.getCollectionButtonsNum();
    auto type = [&edit](const QString &text) {
        if (edit.getText().size() + text.size() <= edit.getMaximumInputTextLength()) {
            edit.setText(edit.getText() + text);
            edit.setErrorFlag(false);
        } else {
            setNameError(edit, PaintWidget::tr("Must have at most %1 characters").arg(edit.getMaximumInputTextLength()));
        }
    };
    if (key >= 1 && key <= characters) {
        type(board.getKey(key));
    } else if (key == AlphabetKeyboard::KEY_DELETE) {
        edit.DeleteEnd();
        edit.setErrorFlag(false);
    } else if (key == AlphabetKeyboard::KEY_CAPS) {
        board.setCapsLockSwitch();
    } else if (key == AlphabetKeyboard::KEY_NUMBER) {
        board.setNumberSwitch();
    } else if (key == AlphabetKeyboard::KEY_SYMBOL) {
        board.setSymbolSwitch();
    } else if (key == AlphabetKeyboard::KEY_SPACE) {
        type(board.getKey(key));
    } else if (key == AlphabetKeyboard::KEY_HIDE) {
        board.setVisible(false);
        edit.setErrorFlag(false);
    }
    return TouchEnd::Repaint;
}

void PaintWidget::PrintArea::addFolder(PaintWidget &s)
{
    TextEdit &edit = s.addDirNameEdit;
    const QString name = edit.getText();
    const QDir folder(s.fileManager.getFullPath());
    if (name.isEmpty()) {
        setNameError(edit, PaintWidget::tr("Folder name is empty"));
        return;
    }
    if (name.startsWith(QLatin1Char('.'))) {
        setNameError(edit, PaintWidget::tr("Folder name cannot start with \".\""));
        return;
    }
    if (name.contains(QLatin1Char('/')) || !Utility::IsBareName(name)) {
        setNameError(edit, PaintWidget::tr("Name cannot contain \"/\""));
        return;
    }
    if (QFileInfo::exists(folder.filePath(name)) || QFileInfo(folder.filePath(name)).isSymLink()) {
        setNameError(edit, PaintWidget::tr("Folder specified already exists"));
        return;
    }
    if (!folder.mkdir(name))
        qDebug() << "[PaintMain]" << "add folder failed:" << name;
    s.updateCurrentDirView();
    closeNamePanel(edit, s.addDirNameBoard, s.showAddFolderNamePanel);
}

void PaintWidget::PrintArea::renameEntry(PaintWidget &s)
{
    TextEdit &edit = s.renameEdit;
    const QString name = edit.getText();
    if (name.isEmpty()) {
        setNameError(edit, PaintWidget::tr("Name specified is empty"));
        return;
    }
    if (name.contains(QLatin1Char('/'))) {
        setNameError(edit, PaintWidget::tr("Name cannot contain \"/\""));
        return;
    }
    // One rename rule for the screen and the server: the complete suffix
    // stays, and a G-code file's print data file follows it.
    const bool folder = s.selectRenameFile.isDir();
    switch (Utility::RenameEntry(s.selectRenameFile.absoluteFilePath(), name)) {
    case Utility::RENAME_ENTRY_EXIST:
        setNameError(edit, PaintWidget::tr("Name specified already exists"));
        return;
    case Utility::RENAME_ENTRY_FAILED:
        setNameError(edit, folder ? PaintWidget::tr("Cannot rename this folder") : PaintWidget::tr("Cannot rename this file"));
        return;
    case Utility::RENAME_ENTRY_OK:
        break;
    }
    s.updateCurrentDirView();
    closeNamePanel(edit, s.renameBoard, s.showRenamePanel);
}
