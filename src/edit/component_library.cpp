#include "edit/component_library.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <memory>

#include "edit/outline_drag.h"
#include "edit/palette.h"
#include "edit/palette_catalogue.h"
#include "model/constructors.h"
#include "render/blank_surface.h"
#include "render/draw_state.h"
#include "render/redraw.h"

namespace vorn {

namespace {

using F = LibraryFamily;

// clang-format off
constexpr LibraryEntry Entries[] = {
  {F::Sources, pick::PowerSource, 1, "Source de puissance",
   "Alimente en air comprimé le circuit de puissance : distributeurs et vérins."},
  {F::Sources, pick::ControlSource, 1, "Source de commande",
   "Alimente le circuit de commande : boutons, capteurs et cellules logiques."},
  {F::Sources, pick::PowerJunction, 1, "Carrefour de puissance",
   "Relie plusieurs canaux de puissance ; à créer avant les canaux qui l'alimentent."},
  {F::Sources, pick::ControlJunction, 1, "Carrefour de commande",
   "Relie plusieurs canaux de commande ; à créer avant les canaux qui l'alimentent."},

  {F::Valves, pick::Valve, 10, "Distributeur 2/2 normalement fermé, à poussoir",
   "Ouvre un passage d'un appui, le referme d'un autre : il garde sa position."},
  {F::Valves, pick::Valve, 11, "Distributeur 2/2 normalement ouvert, à poussoir",
   "Ferme un passage d'un appui, le rouvre d'un autre : il garde sa position."},
  {F::Valves, pick::Valve, 12, "Distributeur 2/2 à poussoir et ressort",
   "Laisse passer l'air tant qu'on appuie ; le ressort le referme."},
  {F::Valves, pick::Valve, 1, "Distributeur 3/2 à poussoir, bistable",
   "Alimente ou vide un orifice ; un appui le fait basculer, il garde sa position."},
  {F::Valves, pick::Valve, 2, "Distributeur 3/2 piloté, rappel par ressort",
   "Monostable : bascule tant que son pilotage reçoit un signal, le ressort le ramène."},
  {F::Valves, pick::Valve, 3, "Distributeur 3/2 à double pilotage",
   "Bistable : chaque pilotage le fait basculer de son côté, il garde sa position."},
  {F::Valves, pick::Valve, 4, "Distributeur 4/2 à poussoir, bistable",
   "Commande un vérin double effet à la main ; il garde sa position."},
  {F::Valves, pick::Valve, 5, "Distributeur 4/2 piloté, rappel par ressort",
   "Monostable : fait sortir le vérin tant que son pilotage reçoit un signal."},
  {F::Valves, pick::Valve, 6, "Distributeur 4/2 à double pilotage",
   "Bistable : un signal fait sortir le vérin, l'autre le fait rentrer."},
  {F::Valves, pick::Valve, 7, "Distributeur 5/2 à poussoir, bistable",
   "Comme le 4/2, avec un échappement pour chaque chambre du vérin."},
  {F::Valves, pick::Valve, 8, "Distributeur 5/2 piloté, rappel par ressort",
   "Monostable, avec un échappement pour chaque chambre du vérin."},
  {F::Valves, pick::Valve, 9, "Distributeur 5/2 à double pilotage",
   "Bistable, avec un échappement pour chaque chambre du vérin."},
  {F::Valves, pick::Valve, 13, "Distributeur 4/3 à double pilotage",
   "Trois positions : chaque pilotage en donne une, sans signal il revient au centre."},
  {F::Valves, pick::Valve, 14, "Distributeur 5/3 à double pilotage",
   "Comme le 4/3, avec un échappement pour chaque chambre du vérin."},

  {F::Cylinders, pick::Cylinder, 1, "Vérin simple effet",
   "Une chambre : l'air fait sortir la tige, un ressort la fait rentrer."},
  {F::Cylinders, pick::Cylinder, 2, "Vérin double effet",
   "Deux chambres : l'air fait sortir la tige par l'une, rentrer par l'autre."},

  {F::SensorsAndButtons, pick::ControlElement, 1, "Bouton poussoir",
   "Donne un signal de commande tant qu'on appuie dessus."},
  {F::SensorsAndButtons, pick::ControlElement, 2, "Commutateur",
   "Un clic l'enclenche, un autre le déclenche : il garde son état."},
  {F::SensorsAndButtons, pick::ControlElement, 3, "Capteur fin de course à galet",
   "Donne un signal quand la tige d'un vérin l'atteint : placer la roulette dans son extrémité."},

  {F::Logic, pick::ControlElement, 4, "Cellule ET",
   "Sa sortie donne un signal quand ses deux entrées en reçoivent un."},
  {F::Logic, pick::ControlElement, 5, "Cellule OU",
   "Sa sortie donne un signal quand l'une au moins de ses entrées en reçoit un."},
  {F::Logic, pick::ControlElement, 6, "Cellule d'inhibition",
   "Sa sortie donne un signal quand la première entrée en reçoit un et la seconde non."},
  {F::Logic, pick::Memory, 1, "Mémoire",
   "Retient un signal : une entrée la met en marche, l'autre l'arrête ; elle doit être alimentée."},
  {F::Logic, pick::Sequencer, 1, "Séquenceur",
   "Enchaîne de 2 à 8 étapes ; ses sorties alimentent directement les distributeurs."},

  {F::TimersAndCounters, pick::ControlElement, 0, "Temporisation travail",
   "Sa sortie donne un signal quand son entrée en reçoit un depuis le nombre de pas réglé.",
   LibraryPart::OnDelayTimer},
  {F::TimersAndCounters, pick::ControlElement, 0, "Temporisation repos",
   "Sa sortie suit son entrée qui s'enclenche, et ne retombe que le nombre de pas réglé après.",
   LibraryPart::OffDelayTimer},
  {F::TimersAndCounters, pick::Memory, 0, "Compteur",
   "Compte les signaux reçus en C ; sa sortie en donne un à la présélection, R le remet à zéro.",
   LibraryPart::Counter},

  {F::SpeedControl, pick::Valve, 0, "Réducteur de débit unidirectionnel",
   "Freine l'air qui sort du vérin pour ralentir sa tige ; l'air qui entre passe librement.",
   LibraryPart::FlowControl},
};
// clang-format on

// Measures where drawing goes, in pixels, and paints nothing.
class BoundsSurface : public BlankSurface {
 public:
  void MoveTo(int x, int y) override { Add(x, y); }
  void LineTo(int x, int y) override { Add(x, y); }
  void Polygon(const Pixel* points, int count) override {
    for (int i = 0; i < count; ++i) Add(points[i].x, points[i].y);
  }
  void Ellipse(int x1, int y1, int x2, int y2) override {
    Add(x1, y1);
    Add(x2, y2);
  }
  void TextOut(int x, int y, std::string_view text) override {
    Add(x, y);
    Add(x + static_cast<int>(text.size()) * FontHeight() / 2, y + FontHeight());
  }
  int Width() const override { return 4 * DrawingWidth; }
  int Height() const override { return 4 * DrawingHeight; }

  bool Empty() const { return left > right; }
  int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;

 private:
  void Add(int x, int y) {
    left = std::min(left, x), right = std::max(right, x);
    top = std::min(top, y), bottom = std::max(bottom, y);
  }
};

// The parts of the library's own: the outline that follows the pointer while
// one is placed, and how it is appended with its origin at (x, y), with its
// initial setting.
struct OwnPart {
  LibraryPart part;
  std::uint8_t outline;
  void (*append)(Circuit& c, float x, float y);
};

constexpr OwnPart OwnParts[] = {
    {LibraryPart::OnDelayTimer, outline::Timer,
     [](Circuit& c, float x, float y) {
       AddControlElement(c, elementkind::OnDelayTimer, 1, x, y);
     }},
    {LibraryPart::OffDelayTimer, outline::Timer,
     [](Circuit& c, float x, float y) {
       AddControlElement(c, elementkind::OffDelayTimer, 1, x, y);
     }},
    {LibraryPart::Counter, outline::Counter, AddCounter},
    {LibraryPart::FlowControl, outline::FlowControl, AddFlowControl},
};

const OwnPart* OwnPartOf(const LibraryEntry& entry) {
  for (const OwnPart& p : OwnParts)
    if (p.part == entry.part) return &p;
  return nullptr;
}

// The sample alone in a circuit of its own, with its origin at (x, y).
std::unique_ptr<Circuit> SampleCircuit(const LibraryEntry& entry, float x, float y) {
  auto c = std::make_unique<Circuit>();
  if (const OwnPart* own = OwnPartOf(entry))
    own->append(*c, x, y);
  else
    palette::AppendSample(*c, entry.kind, entry.item, x, y);
  return c;
}

void DrawSample(const Circuit& c, DrawState& d) {
  palette::DrawSamples(c, d);
  for (int i = 1; i <= c.sequencer.count; ++i) DrawStepIndicators(c, d, i);
}

}  // namespace

std::span<const LibraryEntry> LibraryEntries() {
  return Entries;
}

const LibraryEntry* LibraryEntryAt(int index) {
  if (index < 0 || index >= static_cast<int>(std::size(Entries))) return nullptr;
  return &Entries[index];
}

const char* LibraryFamilyName(LibraryFamily family) {
  switch (family) {
    case F::Sources:
      return "Alimentations";
    case F::Valves:
      return "Distributeurs";
    case F::Cylinders:
      return "Vérins";
    case F::SensorsAndButtons:
      return "Capteurs et boutons";
    case F::Logic:
      return "Logique";
    case F::TimersAndCounters:
      return "Temporisations et compteurs";
    case F::SpeedControl:
      return "Réglage de vitesse";
  }
  return "";
}

void DrawLibrarySymbol(const LibraryEntry& entry, Surface& surface) {
  // Measured at zoom 1 around an origin far from every edge, then drawn at
  // the zoom that fits with its box centred.
  constexpr float MeasureOrigin = 400;
  constexpr int Margin = 3;
  BoundsSurface bounds;
  {
    const std::unique_ptr<Circuit> c = SampleCircuit(entry, MeasureOrigin, MeasureOrigin);
    DrawState d{1.0f, &bounds, Black};
    DrawSample(*c, d);
  }
  if (bounds.Empty()) return;
  const float w = static_cast<float>(bounds.right - bounds.left + 1);
  const float h = static_cast<float>(bounds.bottom - bounds.top + 1);
  const float room = static_cast<float>(std::max(1, surface.Width() - 2 * Margin));
  const float roomH = static_cast<float>(std::max(1, surface.Height() - 2 * Margin));
  const float zoom = std::min({StartZoom, room / w, roomH / h});
  // Where the box's left and top land, in circuit units from the origin.
  const float dx = static_cast<float>(bounds.left) - MeasureOrigin;
  const float dy = static_cast<float>(bounds.top) - MeasureOrigin;
  const float x = (static_cast<float>(surface.Width()) / zoom - w) / 2 - dx;
  const float y = (static_cast<float>(surface.Height()) / zoom - h) / 2 - dy;
  const std::unique_ptr<Circuit> c = SampleCircuit(entry, x, y);
  DrawState d{zoom, &surface, Black};
  DrawSample(*c, d);
}

void PlaceLibraryEntry(Workspace& ws, const LibraryEntry& entry) {
  if (!palette::OffersGroup(ws.circuit, entry.kind)) {
    ws.host->MessageBox("Le circuit ne peut plus recevoir de composant de cette sorte.", "Vorn",
                        MessageIcon::Exclamation);
    return;
  }
  const OwnPart* own = OwnPartOf(entry);
  if (!own) {
    PlaceSample(ws, entry.kind, entry.item);
    return;
  }
  // The palette's placing step, with the part's own outline.
  ws.host->ShowStatus(PaletteStatusColour, PalettePlacePrompt);
  const DragResult at = DragOutline(ws, own->outline);
  if (at.kind == outline::Cancelled) return;
  own->append(ws.circuit, static_cast<float>(at.x), static_cast<float>(at.y));
}

}  // namespace vorn
