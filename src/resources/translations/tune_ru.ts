<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>PaintWidget</name>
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
        <source>Feed rate</source>
        <translation>Скорость подачи</translation>
    </message>
    <message>
        <source>Fan speed</source>
        <translation>Скорость вентилятора</translation>
    </message>
    <message>
        <source>L%1Nozzle flow rate</source>
        <translation>Л%1Поток сопла</translation>
    </message>
    <message>
        <source>R%1Nozzle flow rate</source>
        <translation>П%1Поток сопла</translation>
    </message>
    <message>
        <source>Nozzle temperature</source>
        <translation>Температура сопла</translation>
    </message>
    <message>
        <source>Flow rate</source>
        <translation>Поток</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
</TS>
