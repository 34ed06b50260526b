<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>PaintWidget</name>
    <message>
        <source>Yes</source>
        <translation>Да</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>Do you want to disable statistics collection?</source>
        <translation>Отключить сбор статистики?</translation>
    </message>
    <message>
        <source>Do you want to enable statistics collection?</source>
        <translation>Включить сбор статистики?</translation>
    </message>
    <message>
        <source>The new print statistics will</source>
        <translation>Новая статистика печати</translation>
    </message>
    <message>
        <source>NOT appear in the Dashboard</source>
        <translation>НЕ появится на панели</translation>
    </message>
    <message>
        <source>appear in the Dashboard</source>
        <translation>появится на панели</translation>
    </message>
    <message>
        <source>The new print statistics will NOT appear in the Dashboard</source>
        <translation>Новая статистика печати НЕ появится на панели</translation>
    </message>
    <message>
        <source>The new print statistics will appear in the Dashboard</source>
        <translation>Новая статистика печати появится на панели</translation>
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
        <source>SSH Password</source>
        <translation>Пароль SSH</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Password is too short</source>
        <translation>Слишком короткий пароль</translation>
    </message>
    <message>
        <source>Do you want to clear print statistics?</source>
        <translation>Очистить статистику печати?</translation>
    </message>
    <message>
        <source>The print history and statistics</source>
        <translation>История и статистика печати</translation>
    </message>
    <message>
        <source>in the Dashboard will be erased.</source>
        <translation>на панели будут удалены.</translation>
    </message>
    <message>
        <source>The print history and statistics in the Dashboard will be erased.</source>
        <translation>История и статистика печати на панели будут удалены.</translation>
    </message>
    <message>
        <source>Do you want to reset</source>
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>privacy and security settings?</source>
        <translation>настройки безопасности?</translation>
    </message>
    <message>
        <source>Do you want to reset privacy and security settings?</source>
        <translation>Сбросить настройки конфиденциальности и безопасности?</translation>
    </message>
    <message>
        <source>Do you want to restore factory settings?</source>
        <translation>Восстановить заводские настройки?</translation>
    </message>
    <message>
        <source>Remove all of your settings,</source>
        <translation>Будут удалены все настройки,</translation>
    </message>
    <message>
        <source>print files and statistics.</source>
        <translation>файлы и статистика.</translation>
    </message>
    <message>
        <source>Remove all of your settings, print files and statistics.</source>
        <translation>Будут удалены все настройки, файлы и статистика.</translation>
    </message>
    <message>
        <source>Restart your printer to restore factory settings?</source>
        <translation>Перезапустить и сбросить настройки?</translation>
    </message>
    <message>
        <source>Printer will restore factory settings</source>
        <translation>Принтер восстановит настройки</translation>
    </message>
    <message>
        <source>after restarting.</source>
        <translation>после перезапуска.</translation>
    </message>
    <message>
        <source>Printer will restore factory settings after restarting.</source>
        <translation>Принтер восстановит настройки после перезапуска.</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Выключено</translation>
    </message>
    <message>
        <source>Privacy and Security</source>
        <translation>Конфиденциальность</translation>
    </message>
    <message>
        <source>Enable Screen Lock</source>
        <translation>Блокировка экрана</translation>
    </message>
    <message>
        <source>Collect Print Statistics</source>
        <translation>Собирать статистику</translation>
    </message>
    <message>
        <source>Advanced Settings</source>
        <translation>Дополнительно</translation>
    </message>
    <message>
        <source>Use FastStop</source>
        <translation>FastStop</translation>
    </message>
    <message>
        <source>Use Monitor</source>
        <translation>Monitor</translation>
    </message>
    <message>
        <source>Preheat after</source>
        <translation>Нагрев после</translation>
    </message>
    <message>
        <source>print recovery</source>
        <translation>восстановления</translation>
    </message>
    <message>
        <source>Preheat after print recovery</source>
        <translation>Нагрев после восстановления</translation>
    </message>
    <message>
        <source>Clear info</source>
        <translation>Очищать данные</translation>
    </message>
    <message>
        <source>after a print completed</source>
        <translation>после печати</translation>
    </message>
    <message>
        <source>Clear info after a print completed</source>
        <translation>Очищать данные после печати</translation>
    </message>
    <message>
        <source>Cool down</source>
        <translation>Охлаждать</translation>
    </message>
    <message>
        <source>after loading or unloading filaments</source>
        <translation>после смены филамента</translation>
    </message>
    <message>
        <source>Cool down after loading or unloading filaments</source>
        <translation>Охлаждать после загрузки или выгрузки филамента</translation>
    </message>
    <message>
        <source>Preheat Temperature</source>
        <translation>Температура</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сброс</translation>
    </message>
    <message>
        <source>Clear Print Statistics</source>
        <translation>Очистить статистику</translation>
    </message>
    <message>
        <source>Reset Privacy</source>
        <translation>Сброс настроек</translation>
    </message>
    <message>
        <source>and Security Settings</source>
        <translation>безопасности</translation>
    </message>
    <message>
        <source>Reset Privacy and Security Settings</source>
        <translation>Сброс настроек безопасности</translation>
    </message>
    <message>
        <source>Restore Factory Settings</source>
        <translation>Заводские настройки</translation>
    </message>
    <message>
        <source>More Settings</source>
        <translation>Ещё настройки</translation>
    </message>
    <message>
        <source>About</source>
        <translation>О принтере</translation>
    </message>
    <message>
        <source>Hardware</source>
        <translation>Оборудование</translation>
    </message>
    <message>
        <source>Serial Port Log</source>
        <translation>Журнал порта</translation>
    </message>
    <message>
        <source>SSH password could not be changed.</source>
        <translation>Пароль SSH не удалось изменить.</translation>
    </message>
    <message>
        <source>SSH password</source>
        <translation>Пароль SSH</translation>
    </message>
    <message>
        <source>could not be changed.</source>
        <translation>не удалось изменить.</translation>
    </message>
    <message>
        <source>Password is too short!</source>
        <translation>Пароль слишком короткий!</translation>
    </message>
    <message>
        <source>Lock screen after %1 minutes of inactivity.</source>
        <translation>Блокировка после %1 минут бездействия.</translation>
    </message>
    <message>
        <source>take effect after restart.</source>
        <translation>вступит в силу после перезапуска.</translation>
    </message>
    <message>
        <source>&quot;FastStop&quot; setting will take effect after restart.</source>
        <translation>Настройка «FastStop» вступит в силу после перезапуска.</translation>
    </message>
    <message>
        <source>&quot;FastStop&quot; setting will</source>
        <translation>Настройка «FastStop»</translation>
    </message>
    <message>
        <source>&quot;Monitor&quot; setting will take effect after restart.</source>
        <translation>Настройка «Monitor» вступит в силу после перезапуска.</translation>
    </message>
    <message>
        <source>&quot;Monitor&quot; setting will</source>
        <translation>Настройка «Monitor»</translation>
    </message>
    <message>
        <source>&quot;UEIP&quot; setting will take effect after restart.</source>
        <translation>Настройка «UEIP» вступит в силу после перезапуска.</translation>
    </message>
    <message>
        <source>&quot;UEIP&quot; setting will</source>
        <translation>Настройка «UEIP»</translation>
    </message>
    <message>
        <source>Privacy and security settings have been reset,</source>
        <translation>Настройки конфиденциальности сброшены,</translation>
    </message>
    <message>
        <source>but the SSH password could not be locked.</source>
        <translation>но пароль SSH заблокировать не удалось.</translation>
    </message>
    <message>
        <source>Privacy and security settings have been reset.</source>
        <translation>Настройки конфиденциальности сброшены.</translation>
    </message>
    <message>
        <source>Privacy and security settings</source>
        <translation>Настройки конфиденциальности</translation>
    </message>
    <message>
        <source>have been reset.</source>
        <translation>сброшены.</translation>
    </message>
    <message>
        <source>Printer cannot restore factory settings.</source>
        <translation>Не удалось восстановить заводские настройки.</translation>
    </message>
    <message>
        <source>Clearing print statistics...</source>
        <translation>Очистка статистики...</translation>
    </message>
    <message>
        <source>Print statistics were not cleared in time.</source>
        <translation>Статистика не была очищена вовремя.</translation>
    </message>
    <message>
        <source>Print statistics were not</source>
        <translation>Статистика не была</translation>
    </message>
    <message>
        <source>cleared in time.</source>
        <translation>очищена вовремя.</translation>
    </message>
    <message>
        <source>Printer is busy.</source>
        <translation>Принтер занят.</translation>
    </message>
    <message>
        <source>Please clear print statistics when printer is idle.</source>
        <translation>Очистите статистику, когда принтер свободен.</translation>
    </message>
    <message>
        <source>Please restore factory settings when printer is idle.</source>
        <translation>Восстановите настройки, когда принтер свободен.</translation>
    </message>
    <message>
        <source>Preheat function will be disabled</source>
        <translation>Предварительный нагрев будет выключен</translation>
    </message>
    <message>
        <source>if the target temperature is lower than %1</source>
        <translation>если заданная температура ниже %1</translation>
    </message>
</context>
</TS>
