// Firmware settings and the board's reports of them: the set-up the link
// queues once the board is ready, the setting echoes of its banner, its PID
// report, its firmware report and the PID auto-tune dialogue. The reply
// handling routes these lines here; they change nothing in the flow of
// commands.

#include "serialmanagertask.h"

// The firmware-settings commands queued once the board first reports ready.
void SerialManagerTask::setupFirmwareSettings()
{
}

// An "echo:" line of the banner (steps, accelerations, jerks, PID).
void SerialManagerTask::applySettingEcho(const QByteArray &)
{
}

// An "ok p:" line, the answer to a PID change.
void SerialManagerTask::applyPIDReport(const QByteArray &)
{
}

// A line of the PID auto-tune dialogue.
void SerialManagerTask::applyAutoTuneLine(const QByteArray &)
{
}

// The "FIRMWARE_NAME:" answer to M115, with the extruder count.
void SerialManagerTask::applyFirmwareReport(const QByteArray &)
{
}
