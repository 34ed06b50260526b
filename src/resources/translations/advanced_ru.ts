<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>PaintWidget</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Старт</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Primary Nozzle</source>
        <translation>Основное сопло</translation>
    </message>
    <message>
        <source>Left Nozzle</source>
        <translation>Левое сопло</translation>
    </message>
    <message>
        <source>Right Nozzle</source>
        <translation>Правое сопло</translation>
    </message>
    <message>
        <source>Tuning Nozzle</source>
        <translation>Настраиваемое сопло</translation>
    </message>
    <message>
        <source>Machine ID</source>
        <translation>ID машины</translation>
    </message>
    <message>
        <source>WLAN MAC Address</source>
        <translation>MAC-адрес WLAN</translation>
    </message>
    <message>
        <source>Ethernet MAC Address</source>
        <translation>MAC-адрес Ethernet</translation>
    </message>
    <message>
        <source>Steps Per Unit</source>
        <translation>Шагов на единицу</translation>
    </message>
    <message>
        <source>PID Settings</source>
        <translation>Настройки PID</translation>
    </message>
    <message>
        <source>Firmware Settings</source>
        <translation>Настройки прошивки</translation>
    </message>
    <message>
        <source>Hardware</source>
        <translation>Оборудование</translation>
    </message>
    <message>
        <source>X Steps Per Unit</source>
        <translation>Шагов на единицу X</translation>
    </message>
    <message>
        <source>Y Steps Per Unit</source>
        <translation>Шагов на единицу Y</translation>
    </message>
    <message>
        <source>Z Steps Per Unit</source>
        <translation>Шагов на единицу Z</translation>
    </message>
    <message>
        <source>E Steps Per Unit</source>
        <translation>Шагов на единицу E</translation>
    </message>
    <message>
        <source>Note: Please change Steps Per Unit settings</source>
        <translation>Примечание: меняйте шаги на единицу,</translation>
    </message>
    <message>
        <source>when printer is idle.</source>
        <translation>когда принтер простаивает.</translation>
    </message>
    <message>
        <source>Note: Please change Steps Per Unit settings when printer is idle.</source>
        <translation>Примечание: меняйте шаги на единицу, когда принтер простаивает.</translation>
    </message>
    <message>
        <source>Auto Tuning</source>
        <translation>Автонастройка</translation>
    </message>
    <message>
        <source>Manual Tuning</source>
        <translation>Ручная настройка</translation>
    </message>
    <message>
        <source>Note: Please change PID settings</source>
        <translation>Примечание: меняйте настройки PID,</translation>
    </message>
    <message>
        <source>Note: Please change PID settings when printer is idle.</source>
        <translation>Примечание: меняйте настройки PID, когда принтер простаивает.</translation>
    </message>
    <message>
        <source>P (Proportional value)</source>
        <translation>P (пропорциональная)</translation>
    </message>
    <message>
        <source>I (Integral value)</source>
        <translation>I (интегральная)</translation>
    </message>
    <message>
        <source>D (Derivative value)</source>
        <translation>D (дифференциальная)</translation>
    </message>
    <message>
        <source>Number of Nozzles</source>
        <translation>Число сопел</translation>
    </message>
    <message>
        <source>Max Jerk - X/Y</source>
        <translation>Макс. рывок - X/Y</translation>
    </message>
    <message>
        <source>Max Jerk - Z</source>
        <translation>Макс. рывок - Z</translation>
    </message>
    <message>
        <source>Max Jerk - E</source>
        <translation>Макс. рывок - E</translation>
    </message>
    <message>
        <source>Max Acceleration - X</source>
        <translation>Макс. ускорение - X</translation>
    </message>
    <message>
        <source>Max Acceleration - Y</source>
        <translation>Макс. ускорение - Y</translation>
    </message>
    <message>
        <source>Max Acceleration - Z</source>
        <translation>Макс. ускорение - Z</translation>
    </message>
    <message>
        <source>Max Acceleration - E</source>
        <translation>Макс. ускорение - E</translation>
    </message>
    <message>
        <source>PID Autotune</source>
        <translation>Автонастройка PID</translation>
    </message>
    <message>
        <source>PID Autotune is running at cycle %1</source>
        <translation>Автонастройка PID: цикл %1</translation>
    </message>
    <message>
        <source>Value at cycle %1:</source>
        <translation>Значения цикла %1:</translation>
    </message>
    <message>
        <source>PID Autotune is performed successfully!</source>
        <translation>Автонастройка PID выполнена!</translation>
    </message>
    <message>
        <source>Do you want to apply the new PID values:</source>
        <translation>Применить новые значения PID:</translation>
    </message>
    <message>
        <source>PID Autotune is performed failed!</source>
        <translation>Автонастройка PID не удалась!</translation>
    </message>
    <message>
        <source>Last PID values at cycle %1: %2  %3  %4</source>
        <translation>Последние PID цикла %1: %2  %3  %4</translation>
    </message>
    <message>
        <source>Reason:</source>
        <translation>Причина:</translation>
    </message>
    <message>
        <source>Tuning Temperature</source>
        <translation>Температура настройки</translation>
    </message>
    <message>
        <source>Cycles of Tuning</source>
        <translation>Циклов настройки</translation>
    </message>
    <message>
        <source>PID Autotune Setup</source>
        <translation>Параметры автонастройки PID</translation>
    </message>
    <message>
        <source>Please change Steps Per Unit settings when</source>
        <translation>Меняйте шаги на единицу,</translation>
    </message>
    <message>
        <source>printer is idle.</source>
        <translation>когда принтер простаивает.</translation>
    </message>
    <message>
        <source>Please change Steps Per Unit settings when printer is idle.</source>
        <translation>Меняйте шаги на единицу, когда принтер простаивает.</translation>
    </message>
    <message>
        <source>Please change PID settings when</source>
        <translation>Меняйте настройки PID,</translation>
    </message>
    <message>
        <source>Please change PID settings when printer is idle.</source>
        <translation>Меняйте настройки PID, когда принтер простаивает.</translation>
    </message>
    <message>
        <source>Steps Per Unit settings update failed!</source>
        <translation>Не удалось обновить шаги на единицу!</translation>
    </message>
    <message>
        <source>The printer did not answer.</source>
        <translation>Принтер не ответил.</translation>
    </message>
    <message>
        <source>PID settings update failed!</source>
        <translation>Не удалось обновить настройки PID!</translation>
    </message>
    <message>
        <source>PID Autotune could not be started.</source>
        <translation>Не удалось запустить автонастройку PID.</translation>
    </message>
    <message>
        <source>Updating %1 Steps Per Unit settings...</source>
        <translation>Обновление шагов на единицу %1...</translation>
    </message>
    <message>
        <source>Updating PID settings...</source>
        <translation>Обновление настроек PID...</translation>
    </message>
    <message>
        <source>Preparing to start PID Autotune...</source>
        <translation>Подготовка автонастройки PID...</translation>
    </message>
</context>
</TS>
