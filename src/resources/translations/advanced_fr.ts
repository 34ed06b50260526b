<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>PaintWidget</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Démarrer</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Appliquer</translation>
    </message>
    <message>
        <source>Primary Nozzle</source>
        <translation>Buse principale</translation>
    </message>
    <message>
        <source>Left Nozzle</source>
        <translation>Buse gauche</translation>
    </message>
    <message>
        <source>Right Nozzle</source>
        <translation>Buse droite</translation>
    </message>
    <message>
        <source>Tuning Nozzle</source>
        <translation>Buse à régler</translation>
    </message>
    <message>
        <source>Machine ID</source>
        <translation>ID de la machine</translation>
    </message>
    <message>
        <source>WLAN MAC Address</source>
        <translation>Adresse MAC WLAN</translation>
    </message>
    <message>
        <source>Ethernet MAC Address</source>
        <translation>Adresse MAC Ethernet</translation>
    </message>
    <message>
        <source>Steps Per Unit</source>
        <translation>Pas par unité</translation>
    </message>
    <message>
        <source>PID Settings</source>
        <translation>Réglages PID</translation>
    </message>
    <message>
        <source>Firmware Settings</source>
        <translation>Réglages du firmware</translation>
    </message>
    <message>
        <source>Hardware</source>
        <translation>Matériel</translation>
    </message>
    <message>
        <source>X Steps Per Unit</source>
        <translation>Pas par unité X</translation>
    </message>
    <message>
        <source>Y Steps Per Unit</source>
        <translation>Pas par unité Y</translation>
    </message>
    <message>
        <source>Z Steps Per Unit</source>
        <translation>Pas par unité Z</translation>
    </message>
    <message>
        <source>E Steps Per Unit</source>
        <translation>Pas par unité E</translation>
    </message>
    <message>
        <source>Note: Please change Steps Per Unit settings</source>
        <translation>Remarque : modifiez les pas par unité</translation>
    </message>
    <message>
        <source>when printer is idle.</source>
        <translation>lorsque l&apos;imprimante est inactive.</translation>
    </message>
    <message>
        <source>Note: Please change Steps Per Unit settings when printer is idle.</source>
        <translation>Remarque : modifiez les pas par unité lorsque l&apos;imprimante est inactive.</translation>
    </message>
    <message>
        <source>Auto Tuning</source>
        <translation>Réglage automatique</translation>
    </message>
    <message>
        <source>Manual Tuning</source>
        <translation>Réglage manuel</translation>
    </message>
    <message>
        <source>Note: Please change PID settings</source>
        <translation>Remarque : modifiez les réglages PID</translation>
    </message>
    <message>
        <source>Note: Please change PID settings when printer is idle.</source>
        <translation>Remarque : modifiez les réglages PID lorsque l&apos;imprimante est inactive.</translation>
    </message>
    <message>
        <source>P (Proportional value)</source>
        <translation>P (valeur proportionnelle)</translation>
    </message>
    <message>
        <source>I (Integral value)</source>
        <translation>I (valeur intégrale)</translation>
    </message>
    <message>
        <source>D (Derivative value)</source>
        <translation>D (valeur dérivée)</translation>
    </message>
    <message>
        <source>Number of Nozzles</source>
        <translation>Nombre de buses</translation>
    </message>
    <message>
        <source>Max Jerk - X/Y</source>
        <translation>Jerk max - X/Y</translation>
    </message>
    <message>
        <source>Max Jerk - Z</source>
        <translation>Jerk max - Z</translation>
    </message>
    <message>
        <source>Max Jerk - E</source>
        <translation>Jerk max - E</translation>
    </message>
    <message>
        <source>Max Acceleration - X</source>
        <translation>Accélération max - X</translation>
    </message>
    <message>
        <source>Max Acceleration - Y</source>
        <translation>Accélération max - Y</translation>
    </message>
    <message>
        <source>Max Acceleration - Z</source>
        <translation>Accélération max - Z</translation>
    </message>
    <message>
        <source>Max Acceleration - E</source>
        <translation>Accélération max - E</translation>
    </message>
    <message>
        <source>PID Autotune</source>
        <translation>Réglage auto PID</translation>
    </message>
    <message>
        <source>PID Autotune is running at cycle %1</source>
        <translation>Réglage auto PID en cours, cycle %1</translation>
    </message>
    <message>
        <source>Value at cycle %1:</source>
        <translation>Valeurs au cycle %1 :</translation>
    </message>
    <message>
        <source>PID Autotune is performed successfully!</source>
        <translation>Réglage auto PID réussi !</translation>
    </message>
    <message>
        <source>Do you want to apply the new PID values:</source>
        <translation>Appliquer les nouvelles valeurs PID :</translation>
    </message>
    <message>
        <source>PID Autotune is performed failed!</source>
        <translation>Échec du réglage auto PID !</translation>
    </message>
    <message>
        <source>Last PID values at cycle %1: %2  %3  %4</source>
        <translation>Dernières valeurs PID au cycle %1 : %2  %3  %4</translation>
    </message>
    <message>
        <source>Reason:</source>
        <translation>Raison :</translation>
    </message>
    <message>
        <source>Tuning Temperature</source>
        <translation>Température de réglage</translation>
    </message>
    <message>
        <source>Cycles of Tuning</source>
        <translation>Cycles de réglage</translation>
    </message>
    <message>
        <source>PID Autotune Setup</source>
        <translation>Préparer le réglage auto PID</translation>
    </message>
    <message>
        <source>Please change Steps Per Unit settings when</source>
        <translation>Modifiez les pas par unité</translation>
    </message>
    <message>
        <source>printer is idle.</source>
        <translation>lorsque l&apos;imprimante est inactive.</translation>
    </message>
    <message>
        <source>Please change Steps Per Unit settings when printer is idle.</source>
        <translation>Modifiez les pas par unité lorsque l&apos;imprimante est inactive.</translation>
    </message>
    <message>
        <source>Please change PID settings when</source>
        <translation>Modifiez les réglages PID</translation>
    </message>
    <message>
        <source>Please change PID settings when printer is idle.</source>
        <translation>Modifiez les réglages PID lorsque l&apos;imprimante est inactive.</translation>
    </message>
    <message>
        <source>Steps Per Unit settings update failed!</source>
        <translation>Échec de la mise à jour des pas par unité !</translation>
    </message>
    <message>
        <source>The printer did not answer.</source>
        <translation>L&apos;imprimante n&apos;a pas répondu.</translation>
    </message>
    <message>
        <source>PID settings update failed!</source>
        <translation>Échec de la mise à jour des réglages PID !</translation>
    </message>
    <message>
        <source>PID Autotune could not be started.</source>
        <translation>Le réglage auto PID n&apos;a pas pu démarrer.</translation>
    </message>
    <message>
        <source>Updating %1 Steps Per Unit settings...</source>
        <translation>Mise à jour des pas par unité %1...</translation>
    </message>
    <message>
        <source>Updating PID settings...</source>
        <translation>Mise à jour des réglages PID...</translation>
    </message>
    <message>
        <source>Preparing to start PID Autotune...</source>
        <translation>Préparation du réglage auto PID...</translation>
    </message>
</context>
</TS>
