<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>PaintWidget</name>
    <message>
        <source>current task</source>
        <comment>lossbtn</comment>
        <translation>la tâche en cours</translation>
    </message>
    <message>
        <source>Recover</source>
        <comment>lossbtn</comment>
        <translation>Reprendre</translation>
    </message>
    <message>
        <source>Recover current task</source>
        <translation>Reprendre la tâche en cours</translation>
    </message>
    <message>
        <source>Restart</source>
        <comment>lossbtn</comment>
        <translation>Relancer</translation>
    </message>
    <message>
        <source>Restart current task</source>
        <translation>Recommencer la tâche en cours</translation>
    </message>
    <message>
        <source>Cancel</source>
        <comment>lossbtn</comment>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Cancel current task</source>
        <translation>Annuler la tâche en cours</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Please check hardware and retry.</source>
        <translation>Vérifiez le matériel et réessayez.</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Réessayer</translation>
    </message>
    <message>
        <source>Board error!</source>
        <translation>Erreur de carte !</translation>
    </message>
    <message>
        <source>Please check hardware and restart.</source>
        <translation>Vérifiez le matériel et redémarrez.</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Relancer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Create Password</source>
        <translation>Créer un mot de passe</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Password is too short</source>
        <translation>Mot de passe trop court</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exporter</translation>
    </message>
    <message>
        <source>Color Test</source>
        <translation>Test couleurs</translation>
    </message>
    <message>
        <source>Touch Test</source>
        <translation>Test tactile</translation>
    </message>
    <message>
        <source>WiFi Test</source>
        <translation>Test WiFi</translation>
    </message>
    <message>
        <source>Ethernet Test</source>
        <translation>Test Ethernet</translation>
    </message>
    <message>
        <source>USB Test</source>
        <translation>Test USB</translation>
    </message>
    <message>
        <source>SD Card Test</source>
        <translation>Test carte SD</translation>
    </message>
    <message>
        <source>Please do not operate until screen is black</source>
        <translation>N&apos;utilisez pas l&apos;écran avant qu&apos;il soit noir</translation>
    </message>
    <message>
        <source>Current File: %1</source>
        <translation>Fichier : %1</translation>
    </message>
    <message>
        <source>Print Progress: %1 %</source>
        <translation>Progression : %1 %</translation>
    </message>
    <message>
        <source>Print Time: %1 / %2</source>
        <translation>Durée : %1 / %2</translation>
    </message>
    <message>
        <source>Print Height: %1 %</source>
        <translation>Hauteur : %1 %</translation>
    </message>
    <message>
        <source>We encountered a power loss during last build!</source>
        <translation>Coupure de courant lors de la dernière impression !</translation>
    </message>
    <message>
        <source>We encountered a serial error during last build!</source>
        <translation>Erreur série lors de la dernière impression !</translation>
    </message>
    <message>
        <source>We encountered a file error during last build!</source>
        <translation>Erreur de fichier lors de la dernière impression !</translation>
    </message>
    <message>
        <source>You can choose one operation from below.</source>
        <translation>Choisissez une action ci-dessous.</translation>
    </message>
    <message>
        <source>during last build!</source>
        <translation>lors de la dernière impression !</translation>
    </message>
    <message>
        <source>We encountered a power loss</source>
        <translation>Coupure de courant</translation>
    </message>
    <message>
        <source>We encountered a serial error</source>
        <translation>Erreur série</translation>
    </message>
    <message>
        <source>We encountered a file error</source>
        <translation>Erreur de fichier</translation>
    </message>
    <message>
        <source>You can choose one operation</source>
        <translation>Choisissez une action</translation>
    </message>
    <message>
        <source>from below.</source>
        <translation>ci-dessous.</translation>
    </message>
    <message>
        <source>Calibrate</source>
        <translation>Calibrer</translation>
    </message>
    <message>
        <source>Connecting to serial port...</source>
        <translation>Connexion au port série…</translation>
    </message>
    <message>
        <source>Kelvo Touch Release Notes</source>
        <translation>Notes de version Kelvo Touch</translation>
    </message>
    <message>
        <source>Firmware Release Notes</source>
        <translation>Notes de version du firmware</translation>
    </message>
    <message>
        <source>New Message</source>
        <translation>Nouveau message</translation>
    </message>
    <message>
        <source>Preparing to print...</source>
        <translation>Préparation de l&apos;impression…</translation>
    </message>
    <message>
        <source>Loading print file...</source>
        <translation>Chargement du fichier…</translation>
    </message>
    <message>
        <source>Touch anywhere to unlock</source>
        <translation>Touchez l&apos;écran pour déverrouiller</translation>
    </message>
    <message>
        <source>L-Nozzle temp.</source>
        <translation>Buse G</translation>
    </message>
    <message>
        <source>Nozzle temp.</source>
        <translation>Buse</translation>
    </message>
    <message>
        <source>R-Nozzle temp.</source>
        <translation>Buse D</translation>
    </message>
    <message>
        <source>Heatbed temp.</source>
        <translation>Plateau</translation>
    </message>
    <message>
        <source>L-Nozzle Temp.</source>
        <translation>Buse G</translation>
    </message>
    <message>
        <source>R-Nozzle Temp.</source>
        <translation>Buse D</translation>
    </message>
    <message>
        <source>Nozzle Temp.</source>
        <translation>Buse</translation>
    </message>
    <message>
        <source>Heatbed Temp.</source>
        <translation>Plateau</translation>
    </message>
    <message>
        <source>Percentage</source>
        <translation>Progression</translation>
    </message>
    <message>
        <source>Time Est.</source>
        <translation>Temps rest.</translation>
    </message>
    <message>
        <source>Export log files to external storage</source>
        <translation>Exporter le journal vers un support</translation>
    </message>
    <message>
        <source>USB storage</source>
        <translation>Clé USB</translation>
    </message>
    <message>
        <source>SD Card</source>
        <translation>Carte SD</translation>
    </message>
    <message>
        <source>Invalid Password!</source>
        <translation>Mot de passe incorrect !</translation>
    </message>
    <message>
        <source>Printer is about to restart</source>
        <translation>L&apos;imprimante va redémarrer</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Terminé</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Suivant</translation>
    </message>
    <message>
        <source>SD Card is not detected!</source>
        <translation>Carte SD non détectée !</translation>
    </message>
    <message>
        <source>This target directory could not be written!</source>
        <translation>Impossible d&apos;écrire dans ce dossier !</translation>
    </message>
    <message>
        <source>This log file could not be saved!</source>
        <translation>Impossible d&apos;enregistrer le journal !</translation>
    </message>
    <message>
        <source>The log file could not be buffered!</source>
        <translation>Le journal est illisible après écriture !</translation>
    </message>
    <message>
        <source>The log file was saved successfully!</source>
        <translation>Journal enregistré !</translation>
    </message>
</context>
</TS>
