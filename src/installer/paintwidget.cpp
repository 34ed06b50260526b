/*
 * Supplies the installer's texts, font and version lines as a ProgressProfile, and a screen built
 * on it. Callbacks in the profile read the configuration and the version numbers when they are
 * called, so the numbers must be set before the lines are asked for.
 */
#include "paintwidget.h"

#include "config.h"
#include "installerglobals.h"

#include <QCoreApplication>

namespace kwqinstaller {

namespace {

// The macro only marks the text for the translation tools; text() looks it up at run time.
const char *const UPDATE_LINE = QT_TRANSLATE_NOOP("PaintWidget", "Update to version: %1.%2.%3.%4");
const char *const CURRENT_LINE = QT_TRANSLATE_NOOP("PaintWidget", "Current version: %1.%2.%3.%4");

QString text(const char *source, bool translated)
{
    return translated ? QCoreApplication::translate("PaintWidget", source) : QString::fromLatin1(source);
}

} // namespace

kwqprogress::ProgressProfile installerProfile()
{
    kwqprogress::ProgressProfile p;
    p.logTag = "[Installer]";
    p.title = QT_TRANSLATE_NOOP("PaintWidget", "Kelvo3D Updater");
    p.running = QT_TRANSLATE_NOOP("PaintWidget", "Software is updating...");
    p.success = QT_TRANSLATE_NOOP("PaintWidget", "Update Successfully");
    p.failure = QT_TRANSLATE_NOOP("PaintWidget", "Update Failed");
    p.portrait = [] { return globalCfg->isScreenPortrait; };
    p.extraLines = [](bool translated) {
        return QStringList{
            text(UPDATE_LINE, translated).arg(newMajor).arg(newMinor).arg(newBuild).arg(newRevision),
            text(CURRENT_LINE, translated).arg(curMajor).arg(curMinor).arg(curBuild).arg(curRevision),
        };
    };
    p.fontFamily = fontName;
    p.fontStyle = fontStyle;
    return p;
}

PaintWidget::PaintWidget(QWidget *parent)
    : ProgressScreen(installerProfile(), parent)
{
}

void PaintWidget::onUpdateFinished(bool result)
{
    showResult(result);
}

} // namespace kwqinstaller
