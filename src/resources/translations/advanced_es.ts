<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>PaintWidget</name>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Iniciar</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Aplicar</translation>
    </message>
    <message>
        <source>Primary Nozzle</source>
        <translation>Boquilla principal</translation>
    </message>
    <message>
        <source>Left Nozzle</source>
        <translation>Boquilla izquierda</translation>
    </message>
    <message>
        <source>Right Nozzle</source>
        <translation>Boquilla derecha</translation>
    </message>
    <message>
        <source>Tuning Nozzle</source>
        <translation>Boquilla a ajustar</translation>
    </message>
    <message>
        <source>Machine ID</source>
        <translation>ID de la máquina</translation>
    </message>
    <message>
        <source>WLAN MAC Address</source>
        <translation>Dirección MAC WLAN</translation>
    </message>
    <message>
        <source>Ethernet MAC Address</source>
        <translation>Dirección MAC Ethernet</translation>
    </message>
    <message>
        <source>Steps Per Unit</source>
        <translation>Pasos por unidad</translation>
    </message>
    <message>
        <source>PID Settings</source>
        <translation>Ajustes PID</translation>
    </message>
    <message>
        <source>Firmware Settings</source>
        <translation>Ajustes del firmware</translation>
    </message>
    <message>
        <source>Hardware</source>
        <translation>Hardware</translation>
    </message>
    <message>
        <source>X Steps Per Unit</source>
        <translation>Pasos por unidad X</translation>
    </message>
    <message>
        <source>Y Steps Per Unit</source>
        <translation>Pasos por unidad Y</translation>
    </message>
    <message>
        <source>Z Steps Per Unit</source>
        <translation>Pasos por unidad Z</translation>
    </message>
    <message>
        <source>E Steps Per Unit</source>
        <translation>Pasos por unidad E</translation>
    </message>
    <message>
        <source>Note: Please change Steps Per Unit settings</source>
        <translation>Nota: cambie los pasos por unidad</translation>
    </message>
    <message>
        <source>when printer is idle.</source>
        <translation>cuando la impresora esté inactiva.</translation>
    </message>
    <message>
        <source>Note: Please change Steps Per Unit settings when printer is idle.</source>
        <translation>Nota: cambie los pasos por unidad cuando la impresora esté inactiva.</translation>
    </message>
    <message>
        <source>Auto Tuning</source>
        <translation>Ajuste automático</translation>
    </message>
    <message>
        <source>Manual Tuning</source>
        <translation>Ajuste manual</translation>
    </message>
    <message>
        <source>Note: Please change PID settings</source>
        <translation>Nota: cambie los ajustes PID</translation>
    </message>
    <message>
        <source>Note: Please change PID settings when printer is idle.</source>
        <translation>Nota: cambie los ajustes PID cuando la impresora esté inactiva.</translation>
    </message>
    <message>
        <source>P (Proportional value)</source>
        <translation>P (valor proporcional)</translation>
    </message>
    <message>
        <source>I (Integral value)</source>
        <translation>I (valor integral)</translation>
    </message>
    <message>
        <source>D (Derivative value)</source>
        <translation>D (valor derivativo)</translation>
    </message>
    <message>
        <source>Number of Nozzles</source>
        <translation>N.º de boquillas</translation>
    </message>
    <message>
        <source>Max Jerk - X/Y</source>
        <translation>Jerk máx. - X/Y</translation>
    </message>
    <message>
        <source>Max Jerk - Z</source>
        <translation>Jerk máx. - Z</translation>
    </message>
    <message>
        <source>Max Jerk - E</source>
        <translation>Jerk máx. - E</translation>
    </message>
    <message>
        <source>Max Acceleration - X</source>
        <translation>Aceleración máx. - X</translation>
    </message>
    <message>
        <source>Max Acceleration - Y</source>
        <translation>Aceleración máx. - Y</translation>
    </message>
    <message>
        <source>Max Acceleration - Z</source>
        <translation>Aceleración máx. - Z</translation>
    </message>
    <message>
        <source>Max Acceleration - E</source>
        <translation>Aceleración máx. - E</translation>
    </message>
    <message>
        <source>PID Autotune</source>
        <translation>Autoajuste PID</translation>
    </message>
    <message>
        <source>PID Autotune is running at cycle %1</source>
        <translation>Autoajuste PID en curso: ciclo %1</translation>
    </message>
    <message>
        <source>Value at cycle %1:</source>
        <translation>Valores del ciclo %1:</translation>
    </message>
    <message>
        <source>PID Autotune is performed successfully!</source>
        <translation>¡Autoajuste PID completado!</translation>
    </message>
    <message>
        <source>Do you want to apply the new PID values:</source>
        <translation>¿Aplicar los nuevos valores PID?:</translation>
    </message>
    <message>
        <source>PID Autotune is performed failed!</source>
        <translation>¡Falló el autoajuste PID!</translation>
    </message>
    <message>
        <source>Last PID values at cycle %1: %2  %3  %4</source>
        <translation>Últimos PID del ciclo %1: %2  %3  %4</translation>
    </message>
    <message>
        <source>Reason:</source>
        <translation>Motivo:</translation>
    </message>
    <message>
        <source>Tuning Temperature</source>
        <translation>Temperatura de ajuste</translation>
    </message>
    <message>
        <source>Cycles of Tuning</source>
        <translation>Ciclos de ajuste</translation>
    </message>
    <message>
        <source>PID Autotune Setup</source>
        <translation>Configurar autoajuste PID</translation>
    </message>
    <message>
        <source>Please change Steps Per Unit settings when</source>
        <translation>Cambie los pasos por unidad</translation>
    </message>
    <message>
        <source>printer is idle.</source>
        <translation>cuando la impresora esté inactiva.</translation>
    </message>
    <message>
        <source>Please change Steps Per Unit settings when printer is idle.</source>
        <translation>Cambie los pasos por unidad cuando la impresora esté inactiva.</translation>
    </message>
    <message>
        <source>Please change PID settings when</source>
        <translation>Cambie los ajustes PID</translation>
    </message>
    <message>
        <source>Please change PID settings when printer is idle.</source>
        <translation>Cambie los ajustes PID cuando la impresora esté inactiva.</translation>
    </message>
    <message>
        <source>Steps Per Unit settings update failed!</source>
        <translation>¡Error al actualizar los pasos por unidad!</translation>
    </message>
    <message>
        <source>The printer did not answer.</source>
        <translation>La impresora no respondió.</translation>
    </message>
    <message>
        <source>PID settings update failed!</source>
        <translation>¡Error al actualizar los ajustes PID!</translation>
    </message>
    <message>
        <source>PID Autotune could not be started.</source>
        <translation>No se pudo iniciar el autoajuste PID.</translation>
    </message>
    <message>
        <source>Updating %1 Steps Per Unit settings...</source>
        <translation>Actualizando pasos por unidad %1...</translation>
    </message>
    <message>
        <source>Updating PID settings...</source>
        <translation>Actualizando ajustes PID...</translation>
    </message>
    <message>
        <source>Preparing to start PID Autotune...</source>
        <translation>Preparando el autoajuste PID...</translation>
    </message>
</context>
</TS>
