<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>PaintWidget</name>
    <message>
        <source>Yes</source>
        <translation>Sí</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Do you want to disable statistics collection?</source>
        <translation>¿Desactivar la recopilación de estadísticas?</translation>
    </message>
    <message>
        <source>Do you want to enable statistics collection?</source>
        <translation>¿Activar la recopilación de estadísticas?</translation>
    </message>
    <message>
        <source>The new print statistics will</source>
        <translation>Las nuevas estadísticas</translation>
    </message>
    <message>
        <source>NOT appear in the Dashboard</source>
        <translation>NO aparecerán en el panel</translation>
    </message>
    <message>
        <source>appear in the Dashboard</source>
        <translation>aparecerán en el panel</translation>
    </message>
    <message>
        <source>The new print statistics will NOT appear in the Dashboard</source>
        <translation>Las nuevas estadísticas NO aparecerán en el panel</translation>
    </message>
    <message>
        <source>The new print statistics will appear in the Dashboard</source>
        <translation>Las nuevas estadísticas aparecerán en el panel</translation>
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
        <source>SSH Password</source>
        <translation>Contraseña SSH</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Password is too short</source>
        <translation>Contraseña demasiado corta</translation>
    </message>
    <message>
        <source>Do you want to clear print statistics?</source>
        <translation>¿Borrar las estadísticas de impresión?</translation>
    </message>
    <message>
        <source>The print history and statistics</source>
        <translation>El historial y las estadísticas</translation>
    </message>
    <message>
        <source>in the Dashboard will be erased.</source>
        <translation>del panel se borrarán.</translation>
    </message>
    <message>
        <source>The print history and statistics in the Dashboard will be erased.</source>
        <translation>El historial y las estadísticas del panel se borrarán.</translation>
    </message>
    <message>
        <source>Do you want to reset</source>
        <translation>¿Desea restablecer</translation>
    </message>
    <message>
        <source>privacy and security settings?</source>
        <translation>la privacidad y la seguridad?</translation>
    </message>
    <message>
        <source>Do you want to reset privacy and security settings?</source>
        <translation>¿Restablecer la privacidad y la seguridad?</translation>
    </message>
    <message>
        <source>Do you want to restore factory settings?</source>
        <translation>¿Restaurar los ajustes de fábrica?</translation>
    </message>
    <message>
        <source>Remove all of your settings,</source>
        <translation>Se borrarán sus ajustes,</translation>
    </message>
    <message>
        <source>print files and statistics.</source>
        <translation>archivos y estadísticas.</translation>
    </message>
    <message>
        <source>Remove all of your settings, print files and statistics.</source>
        <translation>Se borrarán sus ajustes, archivos y estadísticas.</translation>
    </message>
    <message>
        <source>Restart your printer to restore factory settings?</source>
        <translation>¿Reiniciar y restaurar ajustes de fábrica?</translation>
    </message>
    <message>
        <source>Printer will restore factory settings</source>
        <translation>La impresora volverá a los ajustes de fábrica</translation>
    </message>
    <message>
        <source>after restarting.</source>
        <translation>al reiniciar.</translation>
    </message>
    <message>
        <source>Printer will restore factory settings after restarting.</source>
        <translation>La impresora restaurará la fábrica al reiniciar.</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Desactivado</translation>
    </message>
    <message>
        <source>Privacy and Security</source>
        <translation>Privacidad y seguridad</translation>
    </message>
    <message>
        <source>Enable Screen Lock</source>
        <translation>Bloqueo de pantalla</translation>
    </message>
    <message>
        <source>Collect Print Statistics</source>
        <translation>Recopilar estadísticas</translation>
    </message>
    <message>
        <source>Advanced Settings</source>
        <translation>Ajustes avanzados</translation>
    </message>
    <message>
        <source>Use FastStop</source>
        <translation>Usar FastStop</translation>
    </message>
    <message>
        <source>Use Monitor</source>
        <translation>Usar Monitor</translation>
    </message>
    <message>
        <source>Preheat after</source>
        <translation>Precalentar tras</translation>
    </message>
    <message>
        <source>print recovery</source>
        <translation>recuperar</translation>
    </message>
    <message>
        <source>Preheat after print recovery</source>
        <translation>Precalentar tras recuperar</translation>
    </message>
    <message>
        <source>Clear info</source>
        <translation>Borrar datos</translation>
    </message>
    <message>
        <source>after a print completed</source>
        <translation>al terminar la impresión</translation>
    </message>
    <message>
        <source>Clear info after a print completed</source>
        <translation>Borrar datos al terminar la impresión</translation>
    </message>
    <message>
        <source>Cool down</source>
        <translation>Enfriar</translation>
    </message>
    <message>
        <source>after loading or unloading filaments</source>
        <translation>tras cambiar el filamento</translation>
    </message>
    <message>
        <source>Cool down after loading or unloading filaments</source>
        <translation>Enfriar tras cargar o descargar filamento</translation>
    </message>
    <message>
        <source>Preheat Temperature</source>
        <translation>Temperatura</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Restablecer</translation>
    </message>
    <message>
        <source>Clear Print Statistics</source>
        <translation>Borrar estadísticas</translation>
    </message>
    <message>
        <source>Reset Privacy</source>
        <translation>Restablecer la privacidad</translation>
    </message>
    <message>
        <source>and Security Settings</source>
        <translation>y la seguridad</translation>
    </message>
    <message>
        <source>Reset Privacy and Security Settings</source>
        <translation>Restablecer privacidad y seguridad</translation>
    </message>
    <message>
        <source>Restore Factory Settings</source>
        <translation>Ajustes de fábrica</translation>
    </message>
    <message>
        <source>More Settings</source>
        <translation>Más ajustes</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Hardware</source>
        <translation>Hardware</translation>
    </message>
    <message>
        <source>Serial Port Log</source>
        <translation>Registro del puerto</translation>
    </message>
    <message>
        <source>SSH password could not be changed.</source>
        <translation>No se pudo cambiar la contraseña SSH.</translation>
    </message>
    <message>
        <source>SSH password</source>
        <translation>La contraseña SSH</translation>
    </message>
    <message>
        <source>could not be changed.</source>
        <translation>no se pudo cambiar.</translation>
    </message>
    <message>
        <source>Password is too short!</source>
        <translation>¡Contraseña demasiado corta!</translation>
    </message>
    <message>
        <source>Lock screen after %1 minutes of inactivity.</source>
        <translation>Bloqueo tras %1 minutos de inactividad.</translation>
    </message>
    <message>
        <source>take effect after restart.</source>
        <translation>se aplica tras reiniciar.</translation>
    </message>
    <message>
        <source>&quot;FastStop&quot; setting will take effect after restart.</source>
        <translation>La opción «FastStop» tendrá efecto tras reiniciar.</translation>
    </message>
    <message>
        <source>&quot;FastStop&quot; setting will</source>
        <translation>La opción «FastStop»</translation>
    </message>
    <message>
        <source>&quot;Monitor&quot; setting will take effect after restart.</source>
        <translation>La opción «Monitor» tendrá efecto tras reiniciar.</translation>
    </message>
    <message>
        <source>&quot;Monitor&quot; setting will</source>
        <translation>La opción «Monitor»</translation>
    </message>
    <message>
        <source>&quot;UEIP&quot; setting will take effect after restart.</source>
        <translation>La opción «UEIP» tendrá efecto tras reiniciar.</translation>
    </message>
    <message>
        <source>&quot;UEIP&quot; setting will</source>
        <translation>La opción «UEIP»</translation>
    </message>
    <message>
        <source>Privacy and security settings have been reset,</source>
        <translation>Privacidad y seguridad restablecidas,</translation>
    </message>
    <message>
        <source>but the SSH password could not be locked.</source>
        <translation>pero no se pudo bloquear la contraseña SSH.</translation>
    </message>
    <message>
        <source>Privacy and security settings have been reset.</source>
        <translation>Privacidad y seguridad restablecidas.</translation>
    </message>
    <message>
        <source>Privacy and security settings</source>
        <translation>Los ajustes de privacidad</translation>
    </message>
    <message>
        <source>have been reset.</source>
        <translation>se han restablecido.</translation>
    </message>
    <message>
        <source>Printer cannot restore factory settings.</source>
        <translation>No se pueden restaurar los ajustes de fábrica.</translation>
    </message>
    <message>
        <source>Clearing print statistics...</source>
        <translation>Borrando estadísticas...</translation>
    </message>
    <message>
        <source>Print statistics were not cleared in time.</source>
        <translation>Las estadísticas no se borraron a tiempo.</translation>
    </message>
    <message>
        <source>Print statistics were not</source>
        <translation>Las estadísticas no se</translation>
    </message>
    <message>
        <source>cleared in time.</source>
        <translation>borraron a tiempo.</translation>
    </message>
    <message>
        <source>Printer is busy.</source>
        <translation>La impresora está ocupada.</translation>
    </message>
    <message>
        <source>Please clear print statistics when printer is idle.</source>
        <translation>Borre las estadísticas con la impresora libre.</translation>
    </message>
    <message>
        <source>Please restore factory settings when printer is idle.</source>
        <translation>Restaure la fábrica con la impresora libre.</translation>
    </message>
    <message>
        <source>Preheat function will be disabled</source>
        <translation>El precalentamiento se desactivará</translation>
    </message>
    <message>
        <source>if the target temperature is lower than %1</source>
        <translation>si la temperatura objetivo es inferior a %1</translation>
    </message>
</context>
</TS>
