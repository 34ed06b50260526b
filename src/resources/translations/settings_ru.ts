<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>PaintWidget</name>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Machine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ethernet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WLAN</source>
        <comment>tab2-list</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Must have at most %1 characters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to flash this firmware?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>We welcome your feedback.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>We welcome your feedback at %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copyright</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2024 Kelvo3D. All rights reserved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date &amp; Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time Zone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MMM d yyyy hh:mm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Note: changing the time zone setting will take effect after restart.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Note: changing the time zone setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>will take effect after restart.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Machine Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Model</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Serial Number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firmware Version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Storage Available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>More Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to restart printer?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nozzle setting will</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>take effect after restart.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nozzle setting will take effect after restart.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Printer is busy.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please change date and time when printer is idle.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
