<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>PaintWidget</name>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Machine</source>
        <translation>Принтер</translation>
    </message>
    <message>
        <source>Ethernet</source>
        <translation>Ethernet</translation>
    </message>
    <message>
        <source>WLAN</source>
        <comment>tab2-list</comment>
        <translation>WLAN</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Другое</translation>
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
        <source>Must have at most %1 characters</source>
        <translation>Не более %1 символов</translation>
    </message>
    <message>
        <source>Do you want to flash this firmware?</source>
        <translation>Прошить эту прошивку?</translation>
    </message>
    <message>
        <source>We welcome your feedback.</source>
        <translation>Мы рады вашим отзывам.</translation>
    </message>
    <message>
        <source>We welcome your feedback at %1.</source>
        <translation>Отзывы: %1.</translation>
    </message>
    <message>
        <source>Copyright</source>
        <translation>Авторское право</translation>
    </message>
    <message>
        <source>2024 Kelvo3D. All rights reserved.</source>
        <translation>2024 Kelvo3D. Все права защищены.</translation>
    </message>
    <message>
        <source>Date &amp; Time</source>
        <translation>Дата и время</translation>
    </message>
    <message>
        <source>Time Zone</source>
        <translation>Часовой пояс</translation>
    </message>
    <message>
        <source>MMM d yyyy hh:mm</source>
        <translation>d MMM yyyy hh:mm</translation>
    </message>
    <message>
        <source>Note: changing the time zone setting will take effect after restart.</source>
        <translation>Часовой пояс сменится после перезапуска.</translation>
    </message>
    <message>
        <source>Note: changing the time zone setting</source>
        <translation>Новый часовой пояс</translation>
    </message>
    <message>
        <source>will take effect after restart.</source>
        <translation>вступит в силу после перезапуска.</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Дата</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Время</translation>
    </message>
    <message>
        <source>Not available</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>Machine Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Модель</translation>
    </message>
    <message>
        <source>Serial Number</source>
        <translation>Серийный №</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Версия</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Обновление</translation>
    </message>
    <message>
        <source>Firmware Version</source>
        <translation>Прошивка</translation>
    </message>
    <message>
        <source>Storage Available</source>
        <translation>Свободно</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Перезапуск</translation>
    </message>
    <message>
        <source>More Settings</source>
        <translation>Ещё настройки</translation>
    </message>
    <message>
        <source>Do you want to restart printer?</source>
        <translation>Перезапустить принтер?</translation>
    </message>
    <message>
        <source>Nozzle setting will</source>
        <translation>Настройка сопел</translation>
    </message>
    <message>
        <source>take effect after restart.</source>
        <translation>вступит в силу после перезапуска.</translation>
    </message>
    <message>
        <source>Nozzle setting will take effect after restart.</source>
        <translation>Сопла: после перезапуска.</translation>
    </message>
    <message>
        <source>Printer is busy.</source>
        <translation>Принтер занят.</translation>
    </message>
    <message>
        <source>Please change date and time when printer is idle.</source>
        <translation>Меняйте дату, когда принтер свободен.</translation>
    </message>
    <message>
        <source>Time zone file does not exist.</source>
        <translation>Файл часового пояса не найден.</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Яркость</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Язык</translation>
    </message>
    <message>
        <source>Number of Nozzles</source>
        <translation>Число сопел</translation>
    </message>
    <message>
        <source>Battery</source>
        <translation>Батарея</translation>
    </message>
    <message>
        <source>Kelvo Touch Release Notes</source>
        <translation>Примечания к выпуску Kelvo Touch</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Версия %1</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Войти</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Имя пользователя</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Invalid password</source>
        <translation>Неверный пароль</translation>
    </message>
    <message>
        <source>Password is too short</source>
        <translation>Слишком короткий пароль</translation>
    </message>
    <message>
        <source>Username is too short</source>
        <translation>Слишком короткое имя</translation>
    </message>
    <message>
        <source>Connecting...</source>
        <translation>Подключение...</translation>
    </message>
    <message>
        <source>Ethernet module is initializing,</source>
        <translation>Ethernet запускается,</translation>
    </message>
    <message>
        <source>please wait...</source>
        <translation>подождите...</translation>
    </message>
    <message>
        <source>Ethernet module is initializing, please wait...</source>
        <translation>Ethernet запускается, подождите...</translation>
    </message>
    <message>
        <source>State: Connected</source>
        <translation>Состояние: подключено</translation>
    </message>
    <message>
        <source>State: Not Connected</source>
        <translation>Состояние: не подключено</translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation>IP-адрес</translation>
    </message>
    <message>
        <source>Subnet Mask</source>
        <translation>Маска</translation>
    </message>
    <message>
        <source>Router</source>
        <translation>Шлюз</translation>
    </message>
    <message>
        <source>DNS Server</source>
        <translation>DNS-сервер</translation>
    </message>
    <message>
        <source>IPV4 Configuration:</source>
        <translation>Настройка IPv4:</translation>
    </message>
    <message>
        <source>DHCP</source>
        <translation>DHCP</translation>
    </message>
    <message>
        <source>IP Address:</source>
        <translation>IP-адрес:</translation>
    </message>
    <message>
        <source>Subnet Mask:</source>
        <translation>Маска:</translation>
    </message>
    <message>
        <source>Router:</source>
        <translation>Шлюз:</translation>
    </message>
    <message>
        <source>DNS Server:</source>
        <translation>DNS-сервер:</translation>
    </message>
    <message>
        <source>Connecting to Ethernet...</source>
        <translation>Подключение к Ethernet...</translation>
    </message>
    <message>
        <source>Invalid IP Address!</source>
        <translation>Неверный IP-адрес!</translation>
    </message>
    <message>
        <source>Invalid Subnet Mask!</source>
        <translation>Неверная маска!</translation>
    </message>
    <message>
        <source>Invalid Router!</source>
        <translation>Неверный шлюз!</translation>
    </message>
    <message>
        <source>Invalid IP Address</source>
        <translation>Неверный IP-адрес</translation>
    </message>
    <message>
        <source>Invalid Subnet Mask</source>
        <translation>Неверная маска</translation>
    </message>
    <message>
        <source>Invalid Router</source>
        <translation>Неверный шлюз</translation>
    </message>
    <message>
        <source>Invalid DNS Address</source>
        <translation>Неверный адрес DNS</translation>
    </message>
    <message>
        <source>WLAN module is initializing, please wait...</source>
        <translation>Модуль WLAN инициализируется, подождите...</translation>
    </message>
    <message>
        <source>WLAN module is initializing,</source>
        <translation>Модуль WLAN инициализируется,</translation>
    </message>
    <message>
        <source>Add Other Network</source>
        <translation>Добавить другую сеть</translation>
    </message>
    <message>
        <source>WLAN</source>
        <translation>WLAN</translation>
    </message>
    <message>
        <source>Choose A Network...</source>
        <translation>Выберите сеть...</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Создать</translation>
    </message>
    <message>
        <source>Network Name</source>
        <translation>Имя сети</translation>
    </message>
    <message>
        <source>Do you want to delete this network?</source>
        <translation>Удалить эту сеть?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Да</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Войти</translation>
    </message>
    <message>
        <source>Failed to join WLAN</source>
        <translation>Не удалось подключиться к WLAN</translation>
    </message>
    <message>
        <source>Network name is too short</source>
        <translation>Слишком короткое имя сети</translation>
    </message>
    <message>
        <source>Network already exists</source>
        <translation>Сеть уже существует</translation>
    </message>
    <message>
        <source>Do you want to delete &quot;%1&quot;?</source>
        <translation>Удалить «%1»?</translation>
    </message>
    <message>
        <source>Power off WLAN...</source>
        <translation>Отключение WLAN...</translation>
    </message>
    <message>
        <source>Factory Test</source>
        <translation>Тесты</translation>
    </message>
    <message>
        <source>%1 v</source>
        <translation>%1 В</translation>
    </message>
    <message>
        <source>Language setting will take effect after restart.</source>
        <translation>Язык сменится после перезапуска.</translation>
    </message>
    <message>
        <source>Language setting will</source>
        <translation>Настройка языка</translation>
    </message>
</context>
</TS>
