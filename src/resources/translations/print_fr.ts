<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>PaintWidget</name>
    <message>
        <source>Local storage</source>
        <translation>Stockage local</translation>
    </message>
    <message>
        <source>SD Card</source>
        <translation>Carte SD</translation>
    </message>
    <message>
        <source>USB storage</source>
        <translation>Clé USB</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>Print</source>
        <comment>button_print</comment>
        <translation>Imprimer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <comment>close print panel</comment>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Effacer</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>Do you want to delete this model?</source>
        <translation>Voulez-vous supprimer ce modèle ?</translation>
    </message>
    <message>
        <source>Do you want to delete this files or folders?</source>
        <translation>Supprimer ces fichiers ou dossiers ?</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>Déplacer</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Renommer</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Coller</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Name specified already exists</source>
        <translation>Ce nom existe déjà</translation>
    </message>
    <message>
        <source>Must have at most %1 characters</source>
        <translation>%1 caractères au maximum</translation>
    </message>
    <message>
        <source>Uploading Queue</source>
        <translation>File d&apos;envoi</translation>
    </message>
    <message>
        <source>Temp Task</source>
        <translation>Tâches interrompues</translation>
    </message>
    <message>
        <source>Dashboard</source>
        <translation>Tableau de bord</translation>
    </message>
    <message>
        <source>Uploading</source>
        <translation>Envois</translation>
    </message>
    <message>
        <source>Queue</source>
        <translation>en attente</translation>
    </message>
    <message>
        <source>Temp</source>
        <comment>temptask</comment>
        <translation>Tâches</translation>
    </message>
    <message>
        <source>Task</source>
        <comment>temptask</comment>
        <translation>interrompues</translation>
    </message>
    <message>
        <source>Dash</source>
        <comment>dashboard</comment>
        <translation>Tableau</translation>
    </message>
    <message>
        <source>board</source>
        <comment>dashboard</comment>
        <translation>de bord</translation>
    </message>
    <message>
        <source>Recover</source>
        <comment>temptask</comment>
        <translation>Reprendre</translation>
    </message>
    <message>
        <source>Restart</source>
        <comment>temptask</comment>
        <translation>Relancer</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Lire</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exporter</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <comment>close summary panel</comment>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Tout</translation>
    </message>
    <message>
        <source>Filter by Tag</source>
        <translation>Filtrer par étiquette</translation>
    </message>
    <message>
        <source>Edit Tag</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Taille :</translation>
    </message>
    <message>
        <source>Speed:</source>
        <translation>Vitesse :</translation>
    </message>
    <message>
        <source>Time Remaining:</source>
        <translation>Temps restant :</translation>
    </message>
    <message>
        <source>Progress: %1%</source>
        <translation>Progression : %1%</translation>
    </message>
    <message>
        <source>Print Time: %1 / %2</source>
        <translation>Durée : %1 / %2</translation>
    </message>
    <message>
        <source>Print Time</source>
        <translation>Durée</translation>
    </message>
    <message>
        <source>Material Used</source>
        <translation>Matière</translation>
    </message>
    <message>
        <source>File Printed</source>
        <translation>Fichiers</translation>
    </message>
    <message>
        <source>Real Print Time: %1</source>
        <translation>Durée réelle : %1</translation>
    </message>
    <message>
        <source>Add Tag</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>FAT32-formatted USB 2.0 Flash Drive is recommended.</source>
        <translation>Clé USB 2.0 au format FAT32 recommandée.</translation>
    </message>
    <message>
        <source>FAT32-formatted USB 2.0</source>
        <translation>Clé USB 2.0 au format FAT32</translation>
    </message>
    <message>
        <source>Flash Drive is recommended.</source>
        <translation>recommandée.</translation>
    </message>
    <message>
        <source>Files or folders is copying...</source>
        <translation>Copie des fichiers ou dossiers...</translation>
    </message>
    <message>
        <source>Files or folders is moving...</source>
        <translation>Déplacement des fichiers ou dossiers...</translation>
    </message>
    <message>
        <source>Updating firmware...</source>
        <translation>Mise à jour du firmware...</translation>
    </message>
    <message>
        <source>File name: </source>
        <translation>Nom : </translation>
    </message>
    <message>
        <source>Date Modified: %1</source>
        <translation>Modifié le : %1</translation>
    </message>
    <message>
        <source>Template: %1</source>
        <translation>Modèle : %1</translation>
    </message>
    <message>
        <source>Layer height: %1 mm</source>
        <translation>Hauteur de couche : %1 mm</translation>
    </message>
    <message>
        <source>Shell width: %1 mm</source>
        <translation>Épaisseur de paroi : %1 mm</translation>
    </message>
    <message>
        <source>Shells: %1</source>
        <translation>Parois : %1</translation>
    </message>
    <message>
        <source>Infill: %1 %</source>
        <translation>Remplissage : %1 %</translation>
    </message>
    <message>
        <source>Infill speed: %1 mm/s</source>
        <translation>Vitesse de remplissage : %1 mm/s</translation>
    </message>
    <message>
        <source>Estimated print time: </source>
        <translation>Durée estimée : </translation>
    </message>
    <message>
        <source>Estimated filament used: %1 g</source>
        <translation>Filament estimé : %1 g</translation>
    </message>
    <message>
        <source>Estimated left filament used: %1 g</source>
        <translation>Filament gauche estimé : %1 g</translation>
    </message>
    <message>
        <source>Estimated right filament used: %1 g</source>
        <translation>Filament droit estimé : %1 g</translation>
    </message>
    <message>
        <source>Another file is printing, please wait.</source>
        <translation>Une impression est en cours, veuillez patienter.</translation>
    </message>
    <message>
        <source>Printer is busy.</source>
        <translation>L&apos;imprimante est occupée.</translation>
    </message>
    <message>
        <source>Please update firmware when printer is idle.</source>
        <translation>Mettez à jour le firmware quand l&apos;imprimante est libre.</translation>
    </message>
    <message>
        <source>Print file does not exist!</source>
        <translation>Le fichier d&apos;impression n&apos;existe pas !</translation>
    </message>
    <message>
        <source>File selected does not end with &quot;.gcode&quot;!</source>
        <translation>Le fichier choisi ne se termine pas par &quot;.gcode&quot; !</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Terminé</translation>
    </message>
    <message>
        <source>File copying is failed!</source>
        <translation>Échec de la copie !</translation>
    </message>
    <message>
        <source>File moving is failed!</source>
        <translation>Échec du déplacement !</translation>
    </message>
    <message>
        <source>A folder cannot go into itself.</source>
        <translation>Un dossier ne peut pas aller dans lui-même.</translation>
    </message>
    <message>
        <source>File copying is completed!</source>
        <translation>Copie terminée !</translation>
    </message>
    <message>
        <source>File moving is completed!</source>
        <translation>Déplacement terminé !</translation>
    </message>
    <message>
        <source>Folder name is empty</source>
        <translation>Le nom du dossier est vide</translation>
    </message>
    <message>
        <source>Folder name cannot start with &quot;.&quot;</source>
        <translation>Le nom du dossier ne peut pas commencer par &quot;.&quot;</translation>
    </message>
    <message>
        <source>Name cannot contain &quot;/&quot;</source>
        <translation>Le nom ne peut pas contenir &quot;/&quot;</translation>
    </message>
    <message>
        <source>Folder specified already exists</source>
        <translation>Ce dossier existe déjà</translation>
    </message>
    <message>
        <source>Name specified is empty</source>
        <translation>Le nom est vide</translation>
    </message>
    <message>
        <source>Cannot rename this folder</source>
        <translation>Impossible de renommer ce dossier</translation>
    </message>
    <message>
        <source>Cannot rename this file</source>
        <translation>Impossible de renommer ce fichier</translation>
    </message>
</context>
</TS>
