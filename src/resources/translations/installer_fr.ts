<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>MainWindow</name>
    <message>
        <source>KWQUI_installer</source>
        <translation>KWQUI_installer</translation>
    </message>
</context>
<context>
    <name>PaintWidget</name>
    <message>
        <source>Update to version: %1.%2.%3.%4</source>
        <translation>Mise à jour vers la version : %1.%2.%3.%4</translation>
    </message>
    <message>
        <source>Current version: %1.%2.%3.%4</source>
        <translation>Version actuelle: %1.%2.%3.%4</translation>
    </message>
    <message>
        <source>Kelvo3D Updater</source>
        <translation>Kelvo3D Mise à jour</translation>
    </message>
    <message>
        <source>Software is updating...</source>
        <translation>Mise à jour logiciel...</translation>
    </message>
    <message>
        <source>Update Successfully</source>
        <translation>Mise à jour du logiciel réussie</translation>
    </message>
    <message>
        <source>Update Failed</source>
        <translation>Échec de la mise à jour</translation>
    </message>
</context>
</TS>
