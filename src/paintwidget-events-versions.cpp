// Version and update events: the start of the update checker with the
// printer's description, and the newer program and firmware versions it
// found, which become notifications.

#include "paintwidget.h"

#include "kwqplatform.h"
#include "utility/config.h"
#include "utility/xmlutility.h"

#include <QDebug>

struct PaintWidget::VersionEvents {
    static QString versionText(int major, int minor, int revision, int build)
    {
        return QStringLiteral("%1.%2.%3.%4").arg(major).arg(minor).arg(revision).arg(build);
    }

    static QString noteText(const QString &note)
    {
        QString text;
        XMLUtility::ParseReleaseNotes(note, text);
        return text;
    }

    // A filament figure as the checker takes it: one decimal.
    static QString grams(double mg) { return QString::number(mg, 'f', 1); }

    static void addNotification(PaintWidget &s, const NotifyItem &item)
    {
        s.notifyProcessor.add(item);
        if (s.notifyProcessor.getNotifyCount() > 0)
            s.showNotifyPanel = true;
        s.update();
    }
};

// ---- Slots ----

// Start the update checker. Every value is one argument of its own, so a
// printer type, language, serial number or firmware text with blanks or
// quotes arrives whole and adds no option; the trailing "&" stays last.
void PaintWidget::onStartUpdateTask()
{
    QStringList args = {
        QStringLiteral("-id"), QString::number(OCOTPValueInt),
        QStringLiteral("-printer"), getMachineTypeString(GlobalPrinterType(globalCfg.printerType)),
        QStringLiteral("-ver"), QString::fromLatin1(KWQ_UI_VERSION),
        QStringLiteral("-lang"), globalCfg.language,
        QStringLiteral("-serial"), globalCfg.printerSerialNo,
        QStringLiteral("-fusedmg1"), VersionEvents::grams(totalFilamentUsedInMG[0]),
        QStringLiteral("-fusedmg2"), VersionEvents::grams(totalFilamentUsedInMG[1]),
        QStringLiteral("-pusedmg1"), VersionEvents::grams(totalPrintFilamentUsedInMG[0]),
        QStringLiteral("-pusedmg2"), VersionEvents::grams(totalPrintFilamentUsedInMG[1]),
        QStringLiteral("-count"), QString::number(totalPrintCompletedFiles),
    };
    if (!firmwareVersionString.isEmpty())
        args << QStringLiteral("-firmver") << firmwareVersionString;
    if (isFactoryMode)
        args << QStringLiteral("-factory");
    args << QStringLiteral("-sleep") << QStringLiteral("10") << QStringLiteral("&");
    qDebug() << "[PaintMain]" << "start update task";
    RunPlatformProcessNonBlockedArgs(QString::fromLatin1(PROGRAM_UPDATER), args);
}

void PaintWidget::on_request_versioninfo(int id, int major, int minor, int revision, int build, QString note)
{
    updateVersionStr = VersionEvents::versionText(major, minor, revision, build);
    qDebug() << "[PaintMain]" << "get version info" << updateVersionStr;
    updateNotes = VersionEvents::noteText(note);
    VersionEvents::addNotification(
        *this, NotifyItem(NOTIFY_UPDATE_KWQ, id, tr("Kelvo Touch: New version %1 is available!").arg(updateVersionStr),
                          updateNotes));
}

void PaintWidget::on_request_firmware_versioninfo(int id, int major, int minor, int revision, int build,
                                                  QString note)
{
    if (!isSerialConnected || firmwareVersionString.isEmpty()) {
        qDebug() << "[PaintMain]" << "not ready to request firmware updateinfo";
        return;
    }
    updateFirmwareVersionStr = VersionEvents::versionText(major, minor, revision, build);
    qDebug() << "[PaintMain]" << "get firmware version info" << updateFirmwareVersionStr;
    updateFirmwareNotes = VersionEvents::noteText(note);
    VersionEvents::addNotification(
        *this, NotifyItem(NOTIFY_UPDATE_FIRMWARE, id,
                          tr("Firmware: New version %1 is available!").arg(updateFirmwareVersionStr),
                          updateFirmwareNotes));
}
