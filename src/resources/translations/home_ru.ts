<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>PaintWidget</name>
    <message>
        <source>Pause Print</source>
        <translation>Пауза</translation>
    </message>
    <message>
        <source>Stop Print</source>
        <translation>Стоп</translation>
    </message>
    <message>
        <source>Add another job</source>
        <translation>Новое задание</translation>
    </message>
    <message>
        <source>Reprint</source>
        <comment>finishbtn</comment>
        <translation>Повторить</translation>
    </message>
    <message>
        <source>last job</source>
        <comment>finishbtn</comment>
        <translation>последнее</translation>
    </message>
    <message>
        <source>Reprint last job</source>
        <translation>Повторить печать</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Готово</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>left</source>
        <translation>ост.</translation>
    </message>
    <message>
        <source>Resume Print</source>
        <translation>Продолжить</translation>
    </message>
    <message>
        <source>Pausing Print...</source>
        <translation>Приостановка печати...</translation>
    </message>
    <message>
        <source>Resuming Print...</source>
        <translation>Возобновление печати...</translation>
    </message>
    <message>
        <source>Stopping Print...</source>
        <translation>Остановка печати...</translation>
    </message>
    <message>
        <source>Completed at</source>
        <translation>Завершение:</translation>
    </message>
    <message>
        <source>L%1Nozzle temperature</source>
        <translation>Л%1Температура сопла</translation>
    </message>
    <message>
        <source>R%1Nozzle temperature</source>
        <translation>П%1Температура сопла</translation>
    </message>
    <message>
        <source>Heatbed temperature</source>
        <translation>Температура стола</translation>
    </message>
    <message>
        <source>Nozzle temperature</source>
        <translation>Температура сопла</translation>
    </message>
    <message>
        <source>The operation did not complete.</source>
        <translation>Операция не завершена.</translation>
    </message>
    <message>
        <source>The printer did not report it in time.</source>
        <translation>Принтер не подтвердил её вовремя.</translation>
    </message>
</context>
</TS>
