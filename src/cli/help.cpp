#include "cli/help.h"

namespace vorn::cli {

namespace {

// The summary carries no newline, because the general help adds one after it. The details end with
// their own, because the command help prints nothing after them.
struct CommandHelp {
  std::string_view name;
  std::string_view summary;
  std::string_view details;
};

constexpr CommandHelp Help[] = {
    {"check", "vérifie un circuit ; avec OUT, l'enregistre à nouveau",
     "Lit IN.vrn, vérifie que c'est un circuit Vorn valide et écrit sur la sortie standard\n"
     "le nombre d'enregistrements de chaque table, puis, quand le circuit en a, celui des\n"
     "réducteurs de débit, des temporisations travail et repos et des compteurs\n"
     "(FlowControl, OnDelayTimer, OffDelayTimer, Counter), et les étapes et les\n"
     "transitions de son GRAFCET (GrafcetStep, GrafcetTransition). Avec OUT.vrn,\n"
     "enregistre à nouveau dans ce fichier le circuit lu.\n"},
    {"svg", "écrit le dessin en SVG",
     "Écrit dans OUT.svg le fichier que « Sauver l'écran (.SVG) » écrit pour IN.vrn, daté\n"
     "de l'heure locale.\n"},
    {"png", "écrit l'image du dessin en PNG",
     "Écrit dans OUT.png l'image du dessin de IN.vrn après un réaffichage complet.\n"
     "\n"
     "Options :\n"
     "  --zoom Z  facteur de zoom, nombre positif écrit avec un point (1.1 par défaut,\n"
     "            comme au démarrage)\n"
     "  --bw      dessin en noir et blanc\n"},
    {"run", "fait fonctionner un circuit sans fenêtre, puis l'enregistre",
     "Passe IN.vrn en mode exécution, fait chaque ACTION dans l'ordre, quitte le mode\n"
     "exécution et enregistre dans OUT.vrn le circuit avec les positions atteintes.\n"
     "Chaque ACTION est un clic :\n"
     "  valve:N    le distributeur numéro N\n"
     "  element:N  l'élément de commande numéro N\n"
     "  step       l'horloge : un pas de temps\n"
     "Les avertissements des vérins sont écrits sur la sortie d'erreur, un par ligne.\n"},
    {"jpeg", "écrit l'image du dessin en JPEG",
     "Écrit dans OUT l'image du dessin en JPEG, comme « Sauver l'écran (.Jpg) » juste après\n"
     "l'ouverture de IN.vrn (zoom 1.1, en couleur).\n"},
    {"bmp", "écrit l'image du dessin en BMP",
     "Écrit dans OUT l'image du dessin en BMP, celle que « Mspaint (.Bmp) (Pour imprimer) »\n"
     "prépare juste après l'ouverture de IN.vrn.\n"},
    {"emf", "écrit le dessin en métafichier EMF",
     "Écrit dans OUT le dessin en métafichier amélioré (EMF), comme « Sauver l'écran (.EMF) »\n"
     "juste après l'ouverture de IN.vrn.\n"},
    {"trace", "fait fonctionner un circuit et écrit le relevé de chaque pas en CSV",
     "Fait les ACTION de « run » sur IN.vrn et écrit sur la sortie standard le relevé de\n"
     "chaque pas de temps en CSV : une ligne d'en-tête, puis une ligne par pas (le pas 0 est\n"
     "l'état à l'entrée en mode exécution) avec le numéro du pas, la position de chaque vérin\n"
     "(cyl1, cyl2... de 2 tige rentrée à 9 tige sortie), de chaque distributeur (valve1...),\n"
     "l'état de chaque bouton poussoir ou interrupteur (buttonN, N le numéro de l'élément :\n"
     "1 actionné pendant ce pas, 0 au repos), le contact de chaque capteur de fin de course\n"
     "(switchN : 1 actionné, 0 relâché), l'état de chaque mémoire (mem1... : 1 mise à 1,\n"
     "0 mise à 0) et le pas en cours de chaque séquenceur (seq1...) ; un circuit qui a un\n"
     "GRAFCET a une dernière colonne, grafcet : ses étapes actives (2, ou 2+5).\n"
     "Les avertissements des vérins sont écrits sur la sortie d'erreur, un par ligne.\n"
     "Un GRAFCET dont une réceptivité ou une action ne se lit pas est refusé, avec la raison.\n"},
    {"diagram", "fait fonctionner un circuit et écrit son diagramme des phases",
     "Fait les ACTION de « run » sur IN.vrn et écrit dans OUT le diagramme des phases à la\n"
     "fin de ces actions, celui que montre la fenêtre « Diagramme des phases » : la course\n"
     "de chaque vérin, la position de chaque distributeur, l'état de chaque bouton, le\n"
     "contact de chaque capteur, l'état de chaque mémoire et le pas de chaque séquenceur\n"
     "au fil des pas de temps. Le format suit l'extension de OUT : .svg ou .png.\n"},
    {"pdf", "écrit la fiche de cours du circuit en PDF",
     "Écrit dans OUT.pdf la fiche de cours de IN.vrn, celle qu'imprime Ctrl+P : une page A4\n"
     "à l'italienne avec le schéma en vectoriel, aussi grand que la page le permet, et un\n"
     "cartouche en bas à droite (le nom du fichier, la date, « Nom : » et « Classe : » à\n"
     "remplir). Avec des ACTION, fait d'abord celles de « run » et place le diagramme des\n"
     "phases de ce fonctionnement sur le tiers droit de la page, en lettres lisibles : un\n"
     "long fonctionnement n'y montre que ses derniers pas, qu'il nomme, et des pistes trop\n"
     "nombreuses pour une page vont sur des pages à part.\n"
     "\n"
     "Options :\n"
     "  --bw            schéma et diagramme en noir et blanc\n"
     "  --page FORMAT   format du papier : A4 (par défaut), A3 ou Letter\n"
     "  --diagram-page  le diagramme des phases sur une deuxième page\n"},
    {"convert", "convertit un circuit entre .vrn et sa forme texte JSON",
     "Convertit IN en OUT, du fichier de circuit (.vrn) à sa forme JSON (.json) ou de la\n"
     "forme JSON au fichier de circuit, selon les extensions. La forme JSON nomme chaque\n"
     "table et chaque champ des enregistrements, les noms des composants, leurs réglages\n"
     "(delay, preset, slowdown) et les sections d'extension ; IN.vrn converti en JSON puis\n"
     "de nouveau en .vrn redonne les mêmes octets. Un texte JSON incorrect, un champ\n"
     "inconnu ou une valeur hors de son domaine est refusé avec un message qui nomme\n"
     "l'endroit (« cylinder[3].pointX : nombre attendu ») et OUT n'est pas écrit.\n"},
    {"grafcet", "écrit le GRAFCET du circuit en SVG ou en PNG",
     "Écrit dans OUT le GRAFCET de IN.vrn sous sa forme normalisée, celui que montre la\n"
     "fenêtre « GRAFCET » : les étapes (l'étape initiale en double carré), les transitions\n"
     "avec leur numéro et leur réceptivité, les actions dans leurs rectangles, les liaisons\n"
     "(fléchées quand elles remontent), les divergences et convergences en OU (trait\n"
     "simple) et en ET (trait double). Le format suit l'extension de OUT : .svg ou .png.\n"
     "Un circuit sans GRAFCET est refusé et OUT n'est pas écrit.\n"},
};

// Compares whole names, case included: "svg" fails on "check" and returns the second row, while
// "SVG" or "sv" reaches the end and gives nullptr. The pointer is into the constant table, so it
// never dangles.
const CommandHelp* Find(std::string_view command) {
  for (const CommandHelp& h : Help)
    if (h.name == command) return &h;
  return nullptr;
}

}  // namespace

std::string_view CommandSummary(std::string_view command) {
  const CommandHelp* h = Find(command);
  // An unknown command gives an empty view, which prints as nothing, so callers need no null test.
  return h ? h->summary : std::string_view();
}

std::string_view CommandDetails(std::string_view command) {
  const CommandHelp* h = Find(command);
  return h ? h->details : std::string_view();
}

// Starts without a blank line, since main.cpp puts one before it, and ends with a newline. The
// return codes are written out by hand and have to stay in step with ExitOk, ExitFileError and
// ExitUsage in commands.h.
std::string_view GeneralHelpTail() {
  return "Options :\n"
         "  -h, --help     affiche cette aide et quitte\n"
         "      --version  affiche la version et quitte\n"
         "  --             tout ce qui suit est un nom de fichier, même s'il commence par -\n"
         "\n"
         "« vorn-cli help COMMANDE » ou « vorn-cli COMMANDE --help » explique une commande.\n"
         "Code de retour : 0 terminé, 1 erreur de fichier, d'écriture sur la sortie standard\n"
         "ou de mémoire (message sur la sortie d'erreur), 2 erreur d'usage.\n";
}

}  // namespace vorn::cli
