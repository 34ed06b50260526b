// Closing on request: the port is given up so that the firmware flasher can
// use the same device; the task keeps its state and reopens the port when
// asked to reconnect. (Port errors are handled in serialmanagertask.cpp.)

#include "serialmanagertask.h"

#include <QDebug>

void SerialManagerTask::onSerialClose()
{
    qDebug() << "[SerialTask]" << "onclose, about to close serial port";
    if (serial && serial->isOpen()) {
        isConnected = false;
        disconnectPort();
        serial->close();
    }
    emit serialClosed();
    saveExtruderCfg();
    qDebug() << "[SerialTask]" << "onclose, close serial port end";
}
