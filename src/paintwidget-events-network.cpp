// Network and Wi-Fi events.
// Stubs until the topic is built: the slots change nothing.

#include "paintwidget.h"

// ---- Slots ----

void PaintWidget::onEthernetTaskInitResult(bool, QString, QString, QString, QString)
{
}

void PaintWidget::onNetworkTaskResult(bool, QString, QString, QString, QString)
{
}

void PaintWidget::onLanReConnectedSignal(QString, QString, QString, QString, QString)
{
}

void PaintWidget::onNetworkStatusChanged(QString, bool, QString, QString, QString, QString)
{
}

void PaintWidget::onWifiTaskInitResult(bool, QList<WifiInfo>, WifiInfo)
{
}

void PaintWidget::onWifiReConnectedSignal(QString, QString, QString, QString, QString, WifiInfo)
{
}

void PaintWidget::onWifiScanResult(bool, QList<WifiInfo>)
{
}

void PaintWidget::onWifiConnectResult(bool, QString, QString, QString, QString, WifiInfo, QList<WifiInfo>)
{
}

void PaintWidget::onWifiCloseResult(bool)
{
}
