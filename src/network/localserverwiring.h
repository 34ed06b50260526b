#ifndef LOCALSERVERWIRING_H
#define LOCALSERVERWIRING_H

// The local message service's connections to its peers: the screen object
// and the print-log task. The main window makes them as it makes every
// other task's, with function pointers, so the compiler checks each signal
// against its slot; the service's tests make the same ones. Every line is
// queued: the service runs on a thread of its own.
//
// The peers are templates so that the service needs neither the screen's
// library nor the print-log task's: any object with these signals and
// slots will do (the tests' print-log stand-in).

#include "network/localservertask.h"

#include <QObject>

// The screen's answers and broadcasts to the service, and the service's
// requests to the screen.
template <class Screen>
void connectLocalServerScreen(LocalServerTask *task, Screen *screen)
{
    constexpr Qt::ConnectionType Q = Qt::QueuedConnection;
    using T = LocalServerTask;
    QObject::connect(screen, &Screen::signalBroadcastHomeinfo, task, &T::onInfoUpdated, Q);
    QObject::connect(screen, &Screen::response_homeinfo, task, &T::on_response_homeinfo, Q);
    QObject::connect(screen, &Screen::response_settinginfo, task, &T::on_response_settinginfo, Q);
    QObject::connect(screen, &Screen::response_powerlossinfo, task, &T::on_response_powerlossinfo, Q);
    QObject::connect(screen, &Screen::response_printoperation, task, &T::on_response_printoperation, Q);
    QObject::connect(screen, &Screen::response_fileuploadstart, task, &T::on_response_fileuploadstart, Q);
    QObject::connect(screen, &Screen::response_uploadqueueinfo, task, &T::on_response_uploadqueueinfo, Q);
    QObject::connect(screen, &Screen::response_camerainfo, task, &T::on_response_camerainfo, Q);
    QObject::connect(screen, &Screen::signalBroadcastUISelectionInfo, task, &T::on_broadcast_uiselection_type, Q);
    QObject::connect(screen, &Screen::signalBroadcastMachineBindRequest, task, &T::on_broadcast_machinebind_request,
                     Q);
    QObject::connect(task, &T::request_homeinfo, screen, &Screen::on_request_homeinfo, Q);
    QObject::connect(task, &T::request_settinginfo, screen, &Screen::on_request_settinginfo, Q);
    QObject::connect(task, &T::request_powerlossinfo, screen, &Screen::on_request_powerlossinfo, Q);
    QObject::connect(task, &T::request_sendgcode, screen, &Screen::on_request_sendgcode, Q);
    QObject::connect(task, &T::request_printoperation, screen, &Screen::on_request_printoperation, Q);
    QObject::connect(task, &T::request_fileuploadstart, screen, &Screen::on_request_fileuploadstart, Q);
    QObject::connect(task, &T::request_uploadqueuedata, screen, &Screen::on_request_uploadqueuedata, Q);
    QObject::connect(task, &T::request_filesytemrefresh, screen, &Screen::on_request_filesytemrefresh, Q);
    QObject::connect(task, &T::request_timesync, screen, &Screen::on_request_timesync, Q);
    QObject::connect(task, &T::request_uploadqueueinfo, screen, &Screen::on_request_uploadqueueinfo, Q);
    QObject::connect(task, &T::request_machinebindinfo, screen, &Screen::on_request_machinebindinfo, Q);
    QObject::connect(task, &T::request_camerainfo, screen, &Screen::on_request_camerainfo, Q);
    QObject::connect(task, &T::request_camerastate, screen, &Screen::on_request_camerastate, Q);
}

// The history queries of remote clients and their answers.
template <class PrintLog>
void connectLocalServerPrintLog(LocalServerTask *task, PrintLog *printLog)
{
    constexpr Qt::ConnectionType Q = Qt::QueuedConnection;
    QObject::connect(printLog, &PrintLog::response_summarytasklistinfo, task,
                     &LocalServerTask::on_response_summarytasklistinfo, Q);
    QObject::connect(task, &LocalServerTask::request_summarytasklistinfo, printLog,
                     &PrintLog::on_request_summarytasklistinfo, Q);
}

#endif // LOCALSERVERWIRING_H
