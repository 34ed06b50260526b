<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>PaintWidget</name>
    <message>
        <source>Printer is shutting down</source>
        <translation>L&apos;imprimante s&apos;éteint</translation>
    </message>
    <message>
        <source>State: Connected, You can view camera preview by Cutwright.</source>
        <translation>État : connecté, aperçu de la caméra dans Cutwright.</translation>
    </message>
    <message>
        <source>State: Connected</source>
        <translation>État : connecté</translation>
    </message>
    <message>
        <source>You can view camera preview by Cutwright.</source>
        <translation>Aperçu de la caméra dans Cutwright.</translation>
    </message>
    <message>
        <source>You can view camera preview</source>
        <translation>Aperçu de la caméra</translation>
    </message>
    <message>
        <source>by Cutwright.</source>
        <translation>dans Cutwright.</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Anglais</translation>
    </message>
    <message>
        <source>Simplified Chinese</source>
        <translation>Chinois simplifié</translation>
    </message>
    <message>
        <source>French</source>
        <translation>Français</translation>
    </message>
    <message>
        <source>Russian</source>
        <translation>Russe</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>Japonais</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>Espagnol</translation>
    </message>
    <message>
        <source>Size: %1 MB</source>
        <translation>Taille : %1 Mo</translation>
    </message>
    <message>
        <source>Dump file save failed.</source>
        <translation>Échec de l&apos;enregistrement de la sauvegarde.</translation>
    </message>
    <message>
        <source>Dump file save completed.</source>
        <translation>Sauvegarde enregistrée.</translation>
    </message>
    <message>
        <source>Please go to &apos;Temp Task&apos; to continue this task.</source>
        <translation>Allez dans « Tâche temp » pour reprendre cette tâche.</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Accueil</translation>
    </message>
    <message>
        <source>Tune</source>
        <translation>Réglage</translation>
    </message>
    <message>
        <source>Utilities</source>
        <translation>Outils</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimer</translation>
    </message>
    <message>
        <source>Encountered problem? Press here to enter safe mode.</source>
        <translation>Un problème ? Appuyez ici pour passer en mode sans échec.</translation>
    </message>
    <message>
        <source>Encountered problem?</source>
        <translation>Un problème ?</translation>
    </message>
    <message>
        <source>Press here to enter safe mode.</source>
        <translation>Appuyez ici pour le mode sans échec.</translation>
    </message>
    <message>
        <source>Task finished! Please take the models off the bed.</source>
        <translation>Tâche terminée ! Retirez les modèles du plateau.</translation>
    </message>
    <message>
        <source>Task finished!</source>
        <translation>Tâche terminée !</translation>
    </message>
    <message>
        <source>Please take the models off the bed.</source>
        <translation>Retirez les modèles du plateau.</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Folder Name</source>
        <translation>Nom du dossier</translation>
    </message>
    <message>
        <source>Rename Folder</source>
        <translation>Renommer le dossier</translation>
    </message>
    <message>
        <source>Rename File</source>
        <translation>Renommer le fichier</translation>
    </message>
    <message>
        <source>L-Nozzle|R-Nozzle|Heatbed</source>
        <translation>Buse G|Buse D|Plateau</translation>
    </message>
    <message>
        <source>Nozzle|Heatbed</source>
        <translation>Buse|Plateau</translation>
    </message>
    <message>
        <source>Move Axis  ·  Extrude</source>
        <translation>Déplacer  ·  Extruder</translation>
    </message>
    <message>
        <source>%1d %2h %3m</source>
        <translation>%1j %2h %3min</translation>
    </message>
    <message>
        <source>%1h %2m</source>
        <translation>%1h %2min</translation>
    </message>
    <message>
        <source>%1 minutes</source>
        <translation>%1 minutes</translation>
    </message>
    <message>
        <source>%1 seconds</source>
        <translation>%1 secondes</translation>
    </message>
    <message>
        <source>%1 g</source>
        <translation>%1 g</translation>
    </message>
    <message>
        <source>%1 kg</source>
        <translation>%1 kg</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 Mo</translation>
    </message>
    <message>
        <source>%1 GB</source>
        <translation>%1 Go</translation>
    </message>
    <message>
        <source>%1 KB</source>
        <translation>%1 Ko</translation>
    </message>
    <message>
        <source>%1 KB/s</source>
        <translation>%1 Ko/s</translation>
    </message>
    <message>
        <source>%1 MB/s</source>
        <translation>%1 Mo/s</translation>
    </message>
</context>
</TS>
