#include "commands/help_text.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <string_view>

#include "commands/grafcet_commands.h"
#include "commands/key_table.h"

namespace vorn {

namespace {

// The keys of a program: the rows of the table of keys that name a line of
// the help, in the table's order.
template <Platform Program>
constexpr auto GatherKeys() {
  constexpr auto listed = [](const KeyRow& row) {
    return (row.programs & static_cast<std::uint8_t>(Program)) != 0 && row.help.name != nullptr;
  };
  std::array<HelpLine, std::count_if(std::begin(KeyRows), std::end(KeyRows), listed)> keys{};
  auto next = keys.begin();
  for (const KeyRow& row : KeyRows)
    if (listed(row)) *next++ = {row.help.name, row.help.meaning};
  return keys;
}
constexpr auto DesktopKeys = GatherKeys<Platform::Desktop>();
constexpr auto PageKeys = GatherKeys<Platform::Page>();

// The GRAFCET's editor: its buttons, then the selection.
constexpr auto GatherChartLines() {
  std::array<HelpLine, std::size(ChartButtons) + 2> lines{};
  auto next = lines.begin();
  for (const ChartButton& b : ChartButtons) *next++ = {b.caption, b.meaning};
  *next++ = {"Clic, Tab, flèches",
             "sélectionne l'étape ou la transition cliquée, ou la suivante ou la précédente "
             "dans l'ordre du GRAFCET, de haut en bas"};
  *next++ = {"Ctrl+Z, Ctrl+Y",
             "chaque modification du GRAFCET s'annule et se rétablit comme celles du schéma"};
  return lines;
}
constexpr auto ChartLines = GatherChartLines();
constexpr const char* ChartNote =
    "Ctrl+G ouvre le GRAFCET du circuit. Réceptivités : a1, a1.b0 (et), a1+b0 (ou), /a1 (non), "
    "^m ou ↑m (front montant), ↓m, X3 (étape 3 active), t/X3/5 (5 pas après l'activation de "
    "l'étape 3), =1, A+ et A- (tige sortie, rentrée), parenthèses. Actions : A+ (continue), "
    "A+ si a1 (conditionnelle), M1 := 1 ou M1 := 0 (mémorisée à l'activation). Un texte qui "
    "ne se lit pas est écrit en rouge et l'exécution ne démarre pas.";

// As the tools behave: one component or one text per command, the other
// tools go on until the right button.
constexpr HelpLine Mouse[] = {
    {"Nouveau Composant",
     "bouton gauche : choisit un composant dans la palette, puis le pose à l'endroit cliqué ; "
     "bouton droit : Retour"},
    {"Texte",
     "bouton gauche : place le texte, qui est ensuite demandé au clavier ; bouton droit : Retour"},
    {"Effacer",
     "bouton gauche : efface le composant, le canal ou le texte pointé, et ainsi de suite ; "
     "bouton droit : Retour"},
    {"Déplacer",
     "bouton gauche : choisit le composant, puis sa nouvelle position (les canaux suivent), "
     "et ainsi de suite ; bouton droit : Retour"},
    {"Circuit de Puissance, Circuit de Commande",
     "bouton gauche : l'origine sur un point d'accrochage, puis les coudes, puis l'extrémité "
     "sur un point d'accrochage, qui achève le canal ; bouton droit : Retour (le canal "
     "commencé est abandonné)"},
    {"Exécuter",
     "bouton gauche : actionne le distributeur ou l'élément de commande pointé, ou fait "
     "avancer le temps d'un pas sur l'horloge (en haut à gauche) ; appui prolongé sur "
     "l'horloge : un pas toutes les 150\u00a0ms ; bouton droit ou Échap : Retour"},
    {"Molette (quand aucun outil n'est en cours)",
     "vers l'avant : Loupe + ; vers soi : Loupe - ; un cran à la fois"},
    {"Bouton du milieu glissé (quand aucun outil n'est en cours)",
     "déplace le circuit avec le pointeur, comme « Gauche », « Droite », « Dessus » et "
     "« Dessous » : un pas de 15 unités pour 15 unités glissées"},
    {"Double clic sur un composant (quand aucun outil n'est en cours)",
     "ouvre ses « Propriétés » : son nom, montré à côté de son symbole et dans le diagramme "
     "des phases, et le réglage d'une temporisation, d'un compteur ou d'un réducteur de "
     "débit, demandé aussi quand on le pose ; au doigt, un appui prolongé d'une demi-seconde"},
};

// The page's own buttons, in a row under the status panel.
constexpr HelpLine Toolbar[] = {
    {"Annuler", "annule la dernière modification du circuit, comme Ctrl+Z"},
    {"Rétablir", "rétablit la modification annulée, comme Ctrl+Y"},
    {"Diagramme", "ouvre ou ferme le « Diagramme des phases », comme Ctrl+D"},
    {"Aide", "ouvre ou ferme cette aide, comme F1"},
    {"Bibliothèque", "ouvre ou ferme la « Bibliothèque » à côté du dessin, comme Ctrl+B"},
    {"GRAFCET",
     "ouvre ou ferme le « GRAFCET » du circuit à côté du dessin, avec les boutons qui le "
     "modifient, comme Ctrl+G"},
    {"Retour", "termine l'outil en cours ou l'exécution, comme le bouton droit et Échap"},
    {"Imprimer", "imprime la fiche de cours, comme Ctrl+P"},
    {"Ajuster",
     "montre le dessin entier après qu'il a été agrandi ou déplacé à deux doigts, comme un "
     "double appui"},
};
constexpr const char* ToolbarNote =
    "Sous le panneau d'état ; chaque bouton agit quand sa touche agit, au doigt comme à la "
    "souris.";
constexpr const char* TouchNote =
    "Au doigt ou au stylet, toucher vaut un clic du bouton gauche : le contour du composant, du "
    "texte ou du réticule se place sous le doigt, et le bouton « Retour » de la barre d'outils "
    "tient lieu du bouton droit. Un appui prolongé sur l'horloge fait avancer le temps comme "
    "le bouton maintenu.";

constexpr HelpLine Examples[] = {
    {"01_simple_effet.vrn",
     "un bouton poussoir pilote un distributeur 3/2 à rappel par ressort qui alimente un vérin "
     "simple effet"},
    {"02_commande_pilotee.vrn",
     "un distributeur 5/2 à deux pilotages commande un vérin double effet : un bouton pour "
     "sortir, un pour rentrer"},
    {"03_et_ou.vrn",
     "conditions ET et OU : deux boutons, une cellule ET et une cellule OU pilotent chacune "
     "un vérin"},
    {"04_memoire.vrn",
     "une mémoire mise à 1 par un bouton et remise à 0 par l'autre maintient un vérin sorti"},
    {"05_va_et_vient.vrn",
     "va-et-vient automatique d'un vérin entre deux capteurs à galet, tant que le commutateur "
     "« Marche » est enclenché"},
    {"06_sequenceur.vrn", "un séquenceur à quatre pas enchaîne A+ B+ A- B- sur deux vérins"},
    {"07_temporisation.vrn",
     "va-et-vient où le vérin sorti attend sur le capteur a1 la fin d'une temporisation "
     "travail avant de rentrer"},
    {"08_compteur.vrn",
     "un compteur arrête le va-et-vient après trois cycles ; le bouton « RAZ » en relance trois"},
    {"09_vitesse.vrn",
     "un réducteur de débit sur chaque orifice du vérin : sortie lente, rentrée rapide"},
    {"10_grafcet.vrn",
     "le cycle A+ B+ A- B- de deux vérins écrit en GRAFCET de cinq étapes, lancé par le "
     "bouton m quand les deux tiges sont rentrées (Ctrl+G pour le voir)"},
};

constexpr const char* ExamplesNote =
    "Dans le dossier examples des sources, ou /usr/share/vorn/examples une fois Vorn installé : "
    "« Fichier », « Ouvrir... », puis « Exécuter ».";
constexpr const char* PageExamplesNote =
    "La page « Leçons d'exemple », dont le lien est sous le dessin, ouvre chacune d'elles dans "
    "Vorn ; puis « Exécuter ». Un circuit de cet ordinateur s'ouvre par « Fichier », "
    "« Ouvrir... ».";
constexpr HelpSection DesktopSections[] = {
    {"Touches", nullptr, DesktopKeys},
    {"Souris", nullptr, Mouse},
    {"GRAFCET", ChartNote, ChartLines},
    {"Leçons d'exemple", ExamplesNote, Examples},
};
constexpr HelpSection PageSections[] = {
    {"Touches", nullptr, PageKeys},
    {"Barre d'outils", ToolbarNote, Toolbar},
    {"Souris et doigt", TouchNote, Mouse},
    {"GRAFCET", ChartNote, ChartLines},
    {"Leçons d'exemple", PageExamplesNote, Examples},
};

// Characters, not bytes: the texts are UTF-8.
std::size_t Columns(std::string_view utf8) {
  // Continuation bytes have the form 10xxxxxx and are skipped, so "É", two bytes long, counts as
  // one column.
  return static_cast<std::size_t>(
      std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

}  // namespace

std::span<const HelpLine> HelpKeys(HelpProgram program) {
  if (program == HelpProgram::Page) return PageKeys;
  return DesktopKeys;
}

std::span<const HelpSection> HelpSections(HelpProgram program) {
  if (program == HelpProgram::Page) return PageSections;
  return DesktopSections;
}

// `indent` and `columns` must not be negative, as both are converted to unsigned sizes. No lines
// give an empty text.
std::string HelpLinesAsText(std::span<const HelpLine> lines, int indent, int columns) {
  std::size_t width = 0;
  for (const HelpLine& line : lines) width = std::max(width, Columns(line.what));
  // Meanings start two blanks after the widest label: an indent of 2 and a widest label of 10 put
  // them at column 14.
  const std::size_t column = static_cast<std::size_t>(indent) + width + 2;
  const std::size_t limit = static_cast<std::size_t>(columns);
  std::string text;
  for (const HelpLine& line : lines) {
    text.append(static_cast<std::size_t>(indent), ' ');
    text += line.what;
    // Pads by displayed width, as a byte count would shift the labels that have accents. It adds
    // at least the two separating blanks.
    text.append(column - static_cast<std::size_t>(indent) - Columns(line.what), ' ');
    // Word by word; a word longer than the room left stands alone on its line.
    std::string_view rest = line.meaning;
    std::size_t used = column;
    bool lineEmpty = true;
    while (!rest.empty()) {
      // Only a plain blank separates words, so the no-break space in "150 ms" keeps the number and
      // its unit together.
      const std::size_t blank = rest.find(' ');
      const std::string_view word = rest.substr(0, blank);
      rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
      // The 1 is the blank before the word. With a limit of 80 and 70 columns used, a word of 9
      // still fits and one of 10 wraps. The test on `lineEmpty` keeps an overlong word from adding
      // a line break before itself when the line is still empty.
      if (!lineEmpty && used + 1 + Columns(word) > limit) {
        text += '\n';
        text.append(column, ' ');
        // The continuation line is already padded up to the meanings' column, so counting restarts
        // there and not at 0.
        used = column;
        lineEmpty = true;
      }
      if (!lineEmpty) {
        text += ' ';
        ++used;
      }
      text += word;
      used += Columns(word);
      lineEmpty = false;
    }
    text += '\n';
  }
  return text;
}

}  // namespace vorn
