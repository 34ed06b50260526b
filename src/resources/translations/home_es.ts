<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>PaintWidget</name>
    <message>
        <source>Pause Print</source>
        <translation>Pausar</translation>
    </message>
    <message>
        <source>Stop Print</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>Add another job</source>
        <translation>Otro trabajo</translation>
    </message>
    <message>
        <source>Reprint</source>
        <comment>finishbtn</comment>
        <translation>Reimprimir</translation>
    </message>
    <message>
        <source>last job</source>
        <comment>finishbtn</comment>
        <translation>el último trabajo</translation>
    </message>
    <message>
        <source>Reprint last job</source>
        <translation>Reimprimir el último trabajo</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Listo</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>left</source>
        <translation>rest.</translation>
    </message>
    <message>
        <source>Resume Print</source>
        <translation>Reanudar</translation>
    </message>
    <message>
        <source>Pausing Print...</source>
        <translation>Pausando la impresión...</translation>
    </message>
    <message>
        <source>Resuming Print...</source>
        <translation>Reanudando la impresión...</translation>
    </message>
    <message>
        <source>Stopping Print...</source>
        <translation>Deteniendo la impresión...</translation>
    </message>
    <message>
        <source>Completed at</source>
        <translation>Fin:</translation>
    </message>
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
        <source>Nozzle temperature</source>
        <translation>Temperatura de la boquilla</translation>
    </message>
    <message>
        <source>The operation did not complete.</source>
        <translation>La operación no se completó.</translation>
    </message>
    <message>
        <source>The printer did not report it in time.</source>
        <translation>La impresora no la confirmó a tiempo.</translation>
    </message>
</context>
</TS>
