<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>MainWindow</name>
    <message>
        <source>Serial port not found!</source>
        <translation>Port série introuvable !</translation>
    </message>
    <message>
        <source>Printer is busy.</source>
        <translation>L&apos;imprimante est occupée.</translation>
    </message>
    <message>
        <source>Print file does not exist!</source>
        <translation>Le fichier d&apos;impression n&apos;existe pas !</translation>
    </message>
    <message>
        <source>Print file is not readable!</source>
        <translation>Fichier d&apos;impression illisible !</translation>
    </message>
    <message>
        <source>Invalid print file!</source>
        <translation>Fichier d&apos;impression non valide !</translation>
    </message>
    <message>
        <source>File is empty!</source>
        <translation>Le fichier est vide !</translation>
    </message>
    <message>
        <source>Serial port is not open!</source>
        <translation>Le port série n&apos;est pas ouvert !</translation>
    </message>
    <message>
        <source>File invalid!</source>
        <translation>Fichier non valide !</translation>
    </message>
    <message>
        <source>File reset error!</source>
        <translation>Erreur de réinitialisation du fichier !</translation>
    </message>
    <message>
        <source>File invalid during printing restart!</source>
        <translation>Fichier non valide au redémarrage de l&apos;impression !</translation>
    </message>
    <message>
        <source>File reset error during printing restart!</source>
        <translation>Erreur de réinitialisation au redémarrage de l&apos;impression !</translation>
    </message>
    <message>
        <source>Network error: %1</source>
        <translation>Erreur réseau : %1</translation>
    </message>
    <message>
        <source>File error: %1</source>
        <translation>Erreur de fichier : %1</translation>
    </message>
    <message>
        <source>KWQUI</source>
        <translation>KWQUI</translation>
    </message>
</context>
<context>
    <name>PaintWidget</name>
    <message>
        <source>Board disconnected</source>
        <translation>Carte déconnectée</translation>
    </message>
    <message>
        <source>Board port not found</source>
        <translation>Port introuvable</translation>
    </message>
    <message>
        <source>Cannot open port</source>
        <translation>Port inaccessible</translation>
    </message>
    <message>
        <source>Board does not answer</source>
        <translation>Aucune réponse</translation>
    </message>
    <message>
        <source>No acknowledgement</source>
        <translation>Aucun acquittement</translation>
    </message>
    <message>
        <source>Board restarted</source>
        <translation>Carte redémarrée</translation>
    </message>
    <message>
        <source>Serial error: %1.</source>
        <translation>Erreur série : %1.</translation>
    </message>
    <message>
        <source>Board error!</source>
        <translation>Erreur de carte !</translation>
    </message>
    <message>
        <source>Board error: %1</source>
        <translation>Erreur de carte : %1</translation>
    </message>
    <message>
        <source>File trouble within resending!</source>
        <translation>Problème de fichier lors du renvoi !</translation>
    </message>
    <message>
        <source>File trouble!</source>
        <translation>Problème de fichier !</translation>
    </message>
    <message>
        <source>Printer is shutting down</source>
        <translation>L&apos;imprimante s&apos;éteint</translation>
    </message>
</context>
</TS>
