<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>PaintWidget</name>
    <message>
        <source>L%1Nozzle temperature</source>
        <translation>I%1Temperatura boquilla</translation>
    </message>
    <message>
        <source>R%1Nozzle temperature</source>
        <translation>D%1Temperatura boquilla</translation>
    </message>
    <message>
        <source>Heatbed temperature</source>
        <translation>Temperatura de la cama</translation>
    </message>
    <message>
        <source>Feed rate</source>
        <translation>Velocidad de avance</translation>
    </message>
    <message>
        <source>Fan speed</source>
        <translation>Velocidad del ventilador</translation>
    </message>
    <message>
        <source>L%1Nozzle flow rate</source>
        <translation>I%1Flujo boquilla</translation>
    </message>
    <message>
        <source>R%1Nozzle flow rate</source>
        <translation>D%1Flujo boquilla</translation>
    </message>
    <message>
        <source>Nozzle temperature</source>
        <translation>Temperatura de la boquilla</translation>
    </message>
    <message>
        <source>Flow rate</source>
        <translation>Flujo</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
</TS>
