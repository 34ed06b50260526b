<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>PaintWidget</name>
    <message>
        <source>L%1Nozzle temperature</source>
        <translation>左%1ノズル温度</translation>
    </message>
    <message>
        <source>R%1Nozzle temperature</source>
        <translation>右%1ノズル温度</translation>
    </message>
    <message>
        <source>Heatbed temperature</source>
        <translation>ヒートベッド温度</translation>
    </message>
    <message>
        <source>Feed rate</source>
        <translation>送り速度</translation>
    </message>
    <message>
        <source>Fan speed</source>
        <translation>ファン速度</translation>
    </message>
    <message>
        <source>L%1Nozzle flow rate</source>
        <translation>左%1ノズル流量</translation>
    </message>
    <message>
        <source>R%1Nozzle flow rate</source>
        <translation>右%1ノズル流量</translation>
    </message>
    <message>
        <source>Nozzle temperature</source>
        <translation>ノズル温度</translation>
    </message>
    <message>
        <source>Flow rate</source>
        <translation>流量</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
</TS>
