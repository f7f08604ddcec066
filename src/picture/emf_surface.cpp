#include "picture/emf_surface.h"

#include <uemf.h>

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QString>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "model/cp1252.h"
#include "model/file_io.h"
#include "model/file_replacement.h"

namespace vorn {

namespace {

// The face the texts are recorded with: a viewer without it substitutes its
// own sans-serif face.
constexpr char FontFace[] = "Arial";
// A zero height is the surface's default font, 11 pixels high.
constexpr int DefaultFontHeight = -11;

// Room the EMF buffer of libUEMF starts with and grows by.
constexpr std::uint32_t BufferChunk = 64 * 1024;

U_COLORREF ColourRef(Rgb colour) {
  const RgbParts p = PartsOf(colour);
  return colorref3_set(p.red, p.green, p.blue);
}

U_RECTL Rect(int left, int top, int right, int bottom) {
  U_RECTL r;
  r.left = left;
  r.top = top;
  r.right = right;
  r.bottom = bottom;
  return r;
}

bool HasGuiApplication() {
  return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

// A UTF-16 string owned by libUEMF's allocator.
struct Utf16 {
  explicit Utf16(const char* utf8) : text(U_Utf8ToUtf16le(utf8, 0, nullptr)) {
    if (text == nullptr) throw std::bad_alloc();
  }
  ~Utf16() { std::free(text); }
  Utf16(const Utf16&) = delete;
  Utf16& operator=(const Utf16&) = delete;
  std::uint16_t* text;
};

// The advance of each character, as the viewer is to place them.
std::vector<std::uint32_t> Advances(const QString& text, int fontHeight) {
  const int pixels = std::clamp(std::abs(fontHeight), 1, MaxFontHeight);
  std::vector<std::uint32_t> dx(static_cast<std::size_t>(text.size()));
  if (HasGuiApplication()) {
    // The font the drawing bitmap uses for that height: a positive height is
    // the whole cell, which the line height must fit.
    QFont font;
    font.setPixelSize(pixels);
    if (fontHeight > 0) {
      while (font.pixelSize() > 1 && QFontMetrics(font).height() > pixels)
        font.setPixelSize(font.pixelSize() - 1);
    }
    const QFontMetrics metrics(font);
    for (qsizetype i = 0; i < text.size(); ++i)
      dx[static_cast<std::size_t>(i)] =
          static_cast<std::uint32_t>(std::max(0, metrics.horizontalAdvance(text[i])));
  } else {
    // Without fonts, the average advance of a sans-serif face.
    std::fill(dx.begin(), dx.end(), static_cast<std::uint32_t>(std::max(1, pixels * 11 / 20)));
  }
  return dx;
}

}  // namespace

ReferenceDevice ScreenReference() {
  ReferenceDevice device{1024, 768, 271, 203};
  if (!HasGuiApplication()) return device;
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr || screen->size().isEmpty()) return device;
  device.pixelsWide = screen->size().width();
  device.pixelsHigh = screen->size().height();
  const QSizeF mm = screen->physicalSize();
  if (mm.width() >= 1 && mm.height() >= 1) {
    device.millimetresWide = static_cast<int>(std::lround(mm.width()));
    device.millimetresHigh = static_cast<int>(std::lround(mm.height()));
  } else {
    device.millimetresWide = static_cast<int>(std::lround(device.pixelsWide * 25.4 / 96));
    device.millimetresHigh = static_cast<int>(std::lround(device.pixelsHigh * 25.4 / 96));
  }
  return device;
}

void EmfSurface::FreeRecord::operator()(char* record) const {
  std::free(record);
}

struct EmfSurface::HandleTable {
  HandleTable() {
    if (emf_htable_create(128, 128, &table) != 0) throw std::bad_alloc();
  }
  ~HandleTable() { emf_htable_free(&table); }
  HandleTable(const HandleTable&) = delete;
  HandleTable& operator=(const HandleTable&) = delete;
  EMFHANDLES* table = nullptr;
};

EmfSurface::EmfSurface() : handles_(std::make_unique<HandleTable>()) {}

EmfSurface::~EmfSurface() = default;

void EmfSurface::SetSize(int width, int height) {
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
}

void EmfSurface::SetPenStyle(PenStyle style, int width) {
  pen_.style = style;
  pen_.width = width;
}

void EmfSurface::SetBrush(Rgb colour, bool solid) {
  brush_.colour = colour;
  brush_.solid = solid;
}

void EmfSurface::Add(char* record) {
  if (record == nullptr) throw std::bad_alloc();
  records_.emplace_back(record);
}

void EmfSurface::Begin(const ReferenceDevice& reference) {
  reference_ = reference;
  records_.clear();
  handles_ = std::make_unique<HandleTable>();

  pen_ = recordedPen_ = PenSpec{};
  brush_ = recordedBrush_ = BrushSpec{};
  penHandle_ = brushHandle_ = fontHandle_ = 0;
  mode_ = recordedMode_ = PenMode::Copy;
  fontColour_ = recordedFontColour_ = 0x000000;
  fontHeight_ = DefaultFontHeight;
  recordedFontHeight_ = 0;
  current_ = {0, 0};

  // Pixels of the reference device, texts by their top-left corner on a
  // transparent background, polygons filled like the drawing bitmap fills them.
  Add(U_EMRSETMAPMODE_set(U_MM_TEXT));
  Add(U_EMRSETBKMODE_set(U_TRANSPARENT));
  Add(U_EMRSETTEXTALIGN_set(U_TA_TOP | U_TA_LEFT | U_TA_NOUPDATECP));
  Add(U_EMRSETPOLYFILLMODE_set(U_ALTERNATE));
  Add(U_EMRSETROP2_set(U_R2_COPYPEN));
  Add(U_EMRSETTEXTCOLOR_set(ColourRef(recordedFontColour_)));
}

void EmfSurface::ReleaseObjects() {
  // An object is put out of use before it is deleted.
  if (penHandle_ != 0) {
    Add(selectobject_set(U_BLACK_PEN, handles_->table));
    Add(deleteobject_set(&penHandle_, handles_->table));
  }
  if (brushHandle_ != 0) {
    Add(selectobject_set(U_WHITE_BRUSH, handles_->table));
    Add(deleteobject_set(&brushHandle_, handles_->table));
  }
  if (fontHandle_ != 0) {
    Add(selectobject_set(U_DEVICE_DEFAULT_FONT, handles_->table));
    Add(deleteobject_set(&fontHandle_, handles_->table));
  }
}

void EmfSurface::End() {
  ReleaseObjects();
}

void EmfSurface::SyncPen() {
  if (penHandle_ != 0 && recordedPen_ == pen_) return;
  std::uint32_t handle = 0;
  const U_LOGPEN pen = logpen_set(static_cast<std::uint32_t>(pen_.style),
                                  point32_set(std::max(pen_.width, 0), 0), ColourRef(pen_.colour));
  Add(createpen_set(&handle, handles_->table, pen));
  Add(selectobject_set(handle, handles_->table));
  if (penHandle_ != 0) Add(deleteobject_set(&penHandle_, handles_->table));
  penHandle_ = handle;
  recordedPen_ = pen_;
}

void EmfSurface::SyncBrush() {
  if (brushHandle_ != 0 && recordedBrush_ == brush_) return;
  std::uint32_t handle = 0;
  const U_LOGBRUSH brush =
      logbrush_set(brush_.solid ? U_BS_SOLID : U_BS_NULL, ColourRef(brush_.colour), U_HS_SOLIDCLR);
  Add(createbrushindirect_set(&handle, handles_->table, brush));
  Add(selectobject_set(handle, handles_->table));
  if (brushHandle_ != 0) Add(deleteobject_set(&brushHandle_, handles_->table));
  brushHandle_ = handle;
  recordedBrush_ = brush_;
}

void EmfSurface::SyncMode() {
  if (mode_ == recordedMode_) return;
  Add(U_EMRSETROP2_set(mode_ == PenMode::Invert ? U_R2_NOT : U_R2_COPYPEN));
  recordedMode_ = mode_;
}

void EmfSurface::SyncFont() {
  const int height = fontHeight_ == 0 ? DefaultFontHeight : fontHeight_;
  if (fontHandle_ != 0 && recordedFontHeight_ == height) return;
  const Utf16 face(FontFace);
  const Utf16 style("Regular");
  // lfHeight has the meaning of the surface's height: negative the character
  // height, positive the whole cell.
  const U_LOGFONT font =
      logfont_set(height, 0, 0, 0, U_FW_NORMAL, U_FW_NOITALIC, U_FW_NOUNDERLINE, U_FW_NOSTRIKEOUT,
                  U_ANSI_CHARSET, U_OUT_DEFAULT_PRECIS, U_CLIP_DEFAULT_PRECIS, U_DEFAULT_QUALITY,
                  U_DEFAULT_PITCH | U_FF_SWISS, face.text);
  const U_PANOSE anyPanose = panose_set(1, 1, 1, 1, 1, 1, 1, 1, 1, 1);
  U_LOGFONT_PANOSE described = logfont_panose_set(font, face.text, style.text, 0, anyPanose);
  std::uint32_t handle = 0;
  Add(extcreatefontindirectw_set(&handle, handles_->table, nullptr,
                                 reinterpret_cast<const char*>(&described)));
  Add(selectobject_set(handle, handles_->table));
  if (fontHandle_ != 0) Add(deleteobject_set(&fontHandle_, handles_->table));
  fontHandle_ = handle;
  recordedFontHeight_ = height;
}

void EmfSurface::SyncTextColour() {
  if (fontColour_ == recordedFontColour_) return;
  Add(U_EMRSETTEXTCOLOR_set(ColourRef(fontColour_)));
  recordedFontColour_ = fontColour_;
}

void EmfSurface::MoveTo(int x, int y) {
  if (current_.x == x && current_.y == y) return;
  Add(U_EMRMOVETOEX_set(point32_set(x, y)));
  current_ = {x, y};
}

void EmfSurface::LineTo(int x, int y) {
  SyncPen();
  SyncMode();
  Add(U_EMRLINETO_set(point32_set(x, y)));
  current_ = {x, y};
}

void EmfSurface::Polygon(const Pixel* points, int count) {
  if (points == nullptr || count < 2) return;
  SyncPen();
  SyncBrush();
  SyncMode();
  std::vector<U_POINTL> corners;
  corners.reserve(static_cast<std::size_t>(count));
  U_RECTL bounds = Rect(points[0].x, points[0].y, points[0].x, points[0].y);
  for (int i = 0; i < count; ++i) {
    corners.push_back(point32_set(points[i].x, points[i].y));
    bounds.left = std::min(bounds.left, points[i].x);
    bounds.top = std::min(bounds.top, points[i].y);
    bounds.right = std::max(bounds.right, points[i].x);
    bounds.bottom = std::max(bounds.bottom, points[i].y);
  }
  Add(U_EMRPOLYGON_set(bounds, static_cast<std::uint32_t>(count), corners.data()));
}

void EmfSurface::Ellipse(int x1, int y1, int x2, int y2) {
  SyncPen();
  SyncBrush();
  SyncMode();
  Add(U_EMRELLIPSE_set(
      Rect(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2))));
}

void EmfSurface::TextOut(int x, int y, std::string_view cp1252) {
  if (cp1252.empty()) return;
  SyncFont();
  SyncTextColour();
  // Every Windows-1252 character is one UTF-16 unit.
  const QString text = QString::fromUtf8(Cp1252ToUtf8(cp1252));
  std::vector<std::uint16_t> units(text.utf16(), text.utf16() + text.size());
  std::vector<std::uint32_t> dx = Advances(text, recordedFontHeight_);
  long long width = 0;
  for (std::uint32_t d : dx) width += d;
  const U_RECTL noClip = Rect(0, 0, -1, -1);
  char* run = emrtext_set(point32_set(x, y), static_cast<U_NUM_STR>(units.size()), 2, units.data(),
                          U_ETO_NONE, noClip, dx.data());
  if (run == nullptr) throw std::bad_alloc();
  const int right = static_cast<int>(std::min<long long>(x + width, INT32_MAX));
  const int bottom = y + std::abs(recordedFontHeight_);
  char* record = U_EMREXTTEXTOUTW_set(Rect(x, y, right, bottom), U_GM_COMPATIBLE, 1.0f, 1.0f,
                                      reinterpret_cast<PU_EMRTEXT>(run));
  std::free(run);
  Add(record);
}

std::optional<std::string> EmfSurface::WriteFile(const std::string& path) {
  // libUEMF opens its output by name: it is given the name under which the
  // replacement, still unnamed in the folder, can be opened.
  FileReplacement replacement;
  if (auto error = replacement.Begin(path)) return error;

  EMFTRACK* track = nullptr;
  errno = 0;
  if (emf_start(replacement.WriterPath().c_str(), BufferChunk, BufferChunk, &track) != 0)
    return FileErrorText(errno != 0 ? errno : EIO);
  // libUEMF writes the whole file in one call and ignores the close: without
  // a buffer that call meets a full disk itself and leaves its errno, where a
  // small file would otherwise fail only in the unchecked close.
  std::setvbuf(track->fp, nullptr, _IONBF, 0);

  // The picture covers width x height pixels of the reference device; the
  // frame gives the same area in hundredths of a millimetre.
  const U_RECTL bounds = Rect(0, 0, width_ - 1, height_ - 1);
  auto frameSide = [](int pixels, int millimetres, int devicePixels) {
    const double side = pixels * 100.0 * millimetres / std::max(devicePixels, 1);
    return static_cast<int>(std::lround(side)) - 1;
  };
  const U_RECTL frame =
      Rect(0, 0, frameSide(width_, reference_.millimetresWide, reference_.pixelsWide),
           frameSide(height_, reference_.millimetresHigh, reference_.pixelsHigh));
  // The program's name and the picture's, each closed by a null, and a last null.
  std::uint16_t description[] = {'V', 'o', 'r', 'n', 0, 'C', 'i', 'r', 'c', 'u', 'i', 't', 0, 0};
  Record header(U_EMRHEADER_set(bounds, frame, nullptr, std::size(description), description,
                                sizel_set(reference_.pixelsWide, reference_.pixelsHigh),
                                sizel_set(reference_.millimetresWide, reference_.millimetresHigh),
                                0));
  auto append = [track](const Record& r) {
    return r && emf_append(reinterpret_cast<U_ENHMETARECORD*>(r.get()), track, U_REC_KEEP) == 0;
  };
  bool ok = append(header);
  for (const Record& r : records_) ok = ok && append(r);
  ok = ok && append(Record(U_EMREOF_set(0, nullptr, track)));
  const std::uint64_t size = track->used;

  int err = ENOMEM;
  if (ok) {
    errno = 0;
    ok = emf_finish(track, handles_->table) == 0;
    err = errno != 0 ? errno : EIO;
  }
  // A failed finish leaves its file open.
  if (track->fp != nullptr) {
    std::fclose(track->fp);
    track->fp = nullptr;
  }
  emf_free(&track);
  if (!ok) return FileErrorText(err);
  return replacement.Commit(size);
}

}  // namespace vorn
