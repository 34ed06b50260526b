<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>PaintWidget</name>
    <message>
        <source>L%1Nozzle temperature</source>
        <translation>左%1喷嘴温度</translation>
    </message>
    <message>
        <source>R%1Nozzle temperature</source>
        <translation>右%1喷嘴温度</translation>
    </message>
    <message>
        <source>Heatbed temperature</source>
        <translation>热床温度</translation>
    </message>
    <message>
        <source>Feed rate</source>
        <translation>打印速度</translation>
    </message>
    <message>
        <source>Fan speed</source>
        <translation>风扇速度</translation>
    </message>
    <message>
        <source>L%1Nozzle flow rate</source>
        <translation>左%1喷嘴流量</translation>
    </message>
    <message>
        <source>R%1Nozzle flow rate</source>
        <translation>右%1喷嘴流量</translation>
    </message>
    <message>
        <source>Nozzle temperature</source>
        <translation>喷嘴温度</translation>
    </message>
    <message>
        <source>Flow rate</source>
        <translation>流量</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
</TS>
