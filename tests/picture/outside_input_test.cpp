// What reaches the file and picture commands from outside: labels holding any
// byte a file can hold, file names with blanks, quotes, dashes and accents, a
// disk that fills up and a folder that cannot be written.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <uemf.h>
#include <unistd.h>

#include <QByteArray>
#include <QImage>
#include <QStandardPaths>
#include <QString>
#include <QThread>
#include <QXmlStreamReader>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "commands/export_commands.h"
#include "commands/file_commands.h"
#include "export/svg_export.h"
#include "model/circuit_file.h"
#include "model/constructors.h"
#include "model/cp1252.h"
#include "model/file_io.h"
#include "picture/emf_surface.h"
#include "picture/paint_program.h"
#include "picture/picture_export.h"
#include "picture/picture_fixture.h"
#include "picture/qt_picture_desk.h"
#include "picture/raster_surface.h"
#include "render/redraw.h"
#include "support/awkward_names.h"
#include "support/circuit_fixtures.h"
#include "support/gui_app.h"
#include "support/scripted_host.h"
#include "support/temp_dir.h"
#include "support/tmpfs_mount.h"

namespace vorn {
namespace {

using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;
using Bytes = std::vector<std::uint8_t>;

constexpr int LabelsOfEveryByte = 256 / MaxTextLength;

// Sixteen labels of sixteen bytes: every byte value once, in order, in both sizes.
void AddEveryByteLabels(Circuit& c) {
  for (int i = 0; i < LabelsOfEveryByte; ++i) {
    TextLabel& l = c.textLabel.Append();
    l = TextLabel{};
    l.x = static_cast<float>(20 + (i % 2) * 380);
    l.y = static_cast<float>(40 + (i / 2) * 60);
    l.size = 1 + i % 2;
    l.length = MaxTextLength;
    for (int k = 0; k < MaxTextLength; ++k)
      l.chars[k] = static_cast<std::uint8_t>(MaxTextLength * i + k);
  }
}

std::uint32_t U32(const Bytes& b, std::size_t at) {
  std::uint32_t v = 0;
  if (at + 4 <= b.size()) std::memcpy(&v, b.data() + at, 4);
  return v;
}

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

// --- checks of what a command wrote ---

bool IsCircuit(const std::string& path) {
  auto c = std::make_unique<Circuit>();
  return !LoadCircuitFile(path, *c).has_value();
}

bool IsSvg(const std::string& path) {
  const Bytes b = ReadBytes(path);
  QXmlStreamReader xml(
      QByteArray(reinterpret_cast<const char*>(b.data()), static_cast<qsizetype>(b.size())));
  int elements = 0;
  while (!xml.atEnd())
    if (xml.readNext() == QXmlStreamReader::StartElement) ++elements;
  return !xml.hasError() && elements > 1;
}

bool IsJpeg(const std::string& path) {
  return QImage(Q(path), "JPEG").size() == QSize(797, 551);
}

bool IsEmf(const std::string& path) {
  const Bytes b = ReadBytes(path);
  return b.size() > 88 && U32(b, 0) == U_EMR_HEADER && U32(b, 48) == b.size();
}

bool IsBmp(const std::string& path) {
  return QImage(Q(path), "BMP").size() == QSize(797, 551);
}

// --- the window's file and picture commands, each on one table row ---

const ReferenceDevice Reference{1280, 1024, 339, 271};

struct ExportTest : ::testing::Test, test::WithGuiApplication {
  ExportTest() : host(ws.input) {
    ws.host = &host;
    ws.draw.DrawSurface = &bitmap;
    test::BuildFullSample(ws.circuit);
    Redraw(ws.circuit, ws.draw, false);
  }

  TempDir dir;
  RasterSurface bitmap;
  Workspace ws;
  test::ScriptedHost host;
  EmfSurface metafile;
  std::vector<std::vector<std::string>> started;  // program, then its arguments
  QtPictureDesk pictures{bitmap.Image(), metafile, Reference,
                         [this](const std::string& program, const std::vector<std::string>& args) {
                           started.push_back({program});
                           started.back().insert(started.back().end(), args.begin(), args.end());
                         }};
};

struct ExportCase {
  const char* what;
  // Whether the message is "Impossible de créer le fichier "NAME". REASON"
  // rather than "NAME : REASON", as the circuit save and vorn-cli say it.
  bool cannotCreate;
  // Runs the command with `chosen` as the answer of its file dialog (for the
  // paint-program bitmap, the temporary folder it works in).
  void (*run)(ExportTest& t, const std::string& chosen);
  // The file the command then writes.
  std::string (*target)(const std::string& chosen);
  bool (*valid)(const std::string& path);
};

const ExportCase Exports[] = {
    {"circuit", false,
     [](ExportTest& t, const std::string& chosen) {
       t.host.AnswerFile(chosen + ".vrn");
       SaveCircuitAs(t.ws);
     },
     [](const std::string& chosen) { return chosen + ".vrn"; }, IsCircuit},
    {"svg", true,
     [](ExportTest& t, const std::string& chosen) {
       t.host.AnswerFile(chosen);
       ExportSvg(t.ws);
     },
     [](const std::string& chosen) { return chosen + ".svg"; }, IsSvg},
    {"jpeg", true,
     [](ExportTest& t, const std::string& chosen) {
       t.host.AnswerFile(chosen);
       ExportJpeg(t.ws, t.pictures);
     },
     [](const std::string& chosen) { return chosen + ".jpg"; }, IsJpeg},
    {"emf", true,
     [](ExportTest& t, const std::string& chosen) {
       t.host.AnswerFile(chosen);
       ExportEmf(t.ws, t.pictures, DrawingWidth, DrawingHeight);
     },
     [](const std::string& chosen) { return chosen + ".EMF"; }, IsEmf},
    {"bmp", true,
     [](ExportTest& t, const std::string& chosen) {
       PrintWithPaintProgram(t.ws, t.pictures, chosen);
     },
     [](const std::string& chosen) {
       return chosen + "/vorn-" + std::to_string(geteuid()) + "/" + std::string(PaintFileName);
     },
     IsBmp},
};

// --- labels holding every byte value ---

TEST(EveryByteLabels, SaveAndLoadKeepEveryByte) {
  auto c = std::make_unique<Circuit>();
  test::BuildFullSample(*c);
  const int first = c->textLabel.count + 1;
  AddEveryByteLabels(*c);
  TempDir dir;
  const std::string path = dir.File("octets.vrn");
  ASSERT_EQ(SaveCircuitFile(path, *c), std::nullopt);
  const Bytes saved = ReadBytes(path);
  EXPECT_EQ(saved, SerializeCircuit(*c));

  auto back = std::make_unique<Circuit>();
  ResetCircuit(*back);
  ASSERT_EQ(LoadCircuitFile(path, *back), std::nullopt);
  for (int i = 0; i < LabelsOfEveryByte; ++i) {
    const TextLabel& l = back->textLabel[first + i];
    ASSERT_EQ(l.length, MaxTextLength);
    for (int k = 0; k < MaxTextLength; ++k) EXPECT_EQ(l.chars[k], MaxTextLength * i + k);
  }
  ASSERT_EQ(SaveCircuitFile(dir.File("encore.vrn"), *back), std::nullopt);
  EXPECT_EQ(ReadBytes(dir.File("encore.vrn")), saved);
}

TEST(EveryByteLabels, SvgStaysWellFormedAndDeclaresLatin1) {
  auto c = std::make_unique<Circuit>();
  AddPowerSource(*c, 100, 100);
  AddEveryByteLabels(*c);
  const std::string bytes = SvgFileBytes(*c, "12:00:00");
  EXPECT_EQ(bytes.rfind("<?xml version =\"1.0\" encoding=\"ISO-8859-1\"", 0), 0u);

  QXmlStreamReader xml(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
  QString texts;
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartDocument()) {
      EXPECT_EQ(xml.documentEncoding(), u"ISO-8859-1");
    }
    if (xml.isStartElement() && xml.name() == u"text") texts += xml.readElementText();
  }
  ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString() << " at line "
                               << xml.lineNumber();
  // The bytes XML allows arrive in order, each read back as the character of
  // its number; the other control bytes are left out.
  QString expected;
  for (int b = 0x20; b <= 0xFF; ++b) expected += QChar(b);
  texts.remove(u'\t').remove(u'\n').remove(u'\r');
  EXPECT_EQ(texts, expected);
}

// The drawers and encoders meet every byte; the sanitizers of the test build
// watch the reads and writes.
TEST_F(ExportTest, EveryByteLabelsDrawAndExport) {
  const QImage before = bitmap.Image().copy();
  const int first = ws.circuit.textLabel.count + 1;
  AddEveryByteLabels(ws.circuit);
  for (const float zoom : {1.1f, 0.3f, 4.0f}) {
    ws.draw.ZoomFactor = zoom;
    Redraw(ws.circuit, ws.draw, zoom > 1);
  }
  ws.draw.ZoomFactor = 1.1f;
  Redraw(ws.circuit, ws.draw, false);
  EXPECT_NE(bitmap.Image(), before) << "the labels are drawn";

  const auto jpeg = JpegFileBytes(bitmap.Image());
  ASSERT_TRUE(jpeg.has_value());
  const QImage fromJpeg = QImage::fromData(QByteArrayView(jpeg->data(), jpeg->size()), "JPEG");
  EXPECT_EQ(fromJpeg.size(), QSize(797, 551));
  const Bytes bmp = BmpFileBytes(bitmap.Image()).value();
  EXPECT_EQ(QImage::fromData(QByteArrayView(bmp.data(), bmp.size()), "BMP")
                .convertToFormat(QImage::Format_RGB32),
            bitmap.Image());

  const std::string path = dir.File("octets.emf");
  ASSERT_EQ(
      WriteEmfFile(ws.circuit, ws.draw, metafile, DrawingWidth, DrawingHeight + 1, Reference, path),
      std::nullopt);
  EXPECT_EQ(ws.draw.DrawSurface, &bitmap);
  const Bytes b = ReadBytes(path);
  ASSERT_TRUE(IsEmf(path));
  // The labels are the last texts; each holds the UTF-16 of its characters.
  std::vector<std::u16string> texts;
  for (std::size_t at = 0; at + 8 <= b.size() && U32(b, at + 4) >= 8; at += U32(b, at + 4)) {
    if (U32(b, at) != U_EMR_EXTTEXTOUTW) continue;
    const std::uint32_t chars = U32(b, at + 44);
    const std::uint32_t offString = U32(b, at + 48);
    ASSERT_LE(at + offString + 2 * chars, b.size());
    std::u16string text(chars, u'\0');
    std::memcpy(text.data(), b.data() + at + offString, 2 * chars);
    texts.push_back(text);
  }
  ASSERT_GE(texts.size(), static_cast<std::size_t>(LabelsOfEveryByte));
  for (int i = 0; i < LabelsOfEveryByte; ++i) {
    const TextLabel& l = ws.circuit.textLabel[first + i];
    const QString expected =
        QString::fromUtf8(Cp1252ToUtf8({reinterpret_cast<const char*>(l.chars), MaxTextLength}));
    EXPECT_EQ(texts[texts.size() - LabelsOfEveryByte + i],
              std::u16string(reinterpret_cast<const char16_t*>(expected.utf16()),
                             static_cast<std::size_t>(expected.size())))
        << "label " << i;
  }
}

// --- awkward file names ---

TEST_F(ExportTest, AwkwardNamesAreWrittenAndReadAsGiven) {
  for (const std::string& name : test::AwkwardNames) {
    SCOPED_TRACE(name);
    // The files are named after `name`; the bitmap goes into the folder of that name.
    const std::string chosen = dir.File(name);
    ASSERT_EQ(mkdir(chosen.c_str(), 0700), 0);
    for (const ExportCase& e : Exports) {
      SCOPED_TRACE(e.what);
      e.run(*this, chosen);
      EXPECT_TRUE(host.messages.empty()) << host.messages.front().text;
      host.messages.clear();
      EXPECT_TRUE(e.valid(e.target(chosen)));
    }
    auto back = std::make_unique<Circuit>();
    ResetCircuit(*back);
    ASSERT_EQ(LoadCircuitFile(chosen + ".vrn", *back), std::nullopt);
    EXPECT_EQ(SerializeCircuit(*back), SerializeCircuit(ws.circuit));

    // The paint program gets the bitmap's path as one argument, untouched.
    ASSERT_FALSE(started.empty());
    EXPECT_EQ(started.back(), (std::vector<std::string>{
                                  PaintProgram(), chosen + "/vorn-" + std::to_string(geteuid()) +
                                                      "/Temporaire.bmp"}));
  }
  std::vector<std::string> expected;
  for (const std::string& name : test::AwkwardNames)
    for (const char* ext : {"", ".vrn", ".svg", ".jpg", ".EMF"}) expected.push_back(name + ext);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(dir.Names(), expected) << "no file under a name cut at a blank or a quote";
}

// The real starter hands each argument over as it is, with no shell to split
// or interpret it: `touch` creates exactly the file named.
TEST(StartDetached, PassesAnAwkwardNameAsOneArgument) {
  test::EnsureGuiApplication();
  TempDir dir;
  const std::string touch = QStandardPaths::findExecutable("touch").toStdString();
  if (touch.empty()) GTEST_SKIP() << "no touch program on the search path";
  const std::string file = dir.File(test::AwkwardNames.back() + ".bmp");
  StartDetached(touch, {file});
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!std::filesystem::exists(file) && std::chrono::steady_clock::now() < deadline)
    QThread::msleep(20);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{test::AwkwardNames.back() + ".bmp"});
}

// --- a disk that fills up, a folder that cannot be written ---

// One older file of each name the commands write, as it was before.
const Bytes Previous(100, 0x5A);

void WritePrevious(const std::string& path) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  chmod(std::filesystem::path(path).parent_path().c_str(), 0700);
  WriteBytes(path, Previous);
}

// Every command fails with `reason` and leaves `folder` holding what it held.
void ExpectEveryExportRefused(ExportTest& t, const std::string& chosen, const std::string& reason,
                              const std::string& folder) {
  std::vector<std::string> before;
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
    before.push_back(e.path().string());
  std::sort(before.begin(), before.end());

  for (const ExportCase& e : Exports) {
    SCOPED_TRACE(e.what);
    const std::size_t startedBefore = t.started.size();
    const std::string target = e.target(chosen);
    e.run(t, chosen);
    ASSERT_EQ(t.host.messages.size(), 1u);
    const std::string& text = t.host.messages[0].text;
    if (e.cannotCreate) {
      EXPECT_EQ(text.rfind("Impossible de créer le fichier \"" + chosen, 0), 0u) << text;
      EXPECT_TRUE(text.ends_with("\". " + reason)) << text;
    } else {
      EXPECT_EQ(text, target + " : " + reason);
    }
    t.host.messages.clear();
    if (std::filesystem::exists(target)) {
      EXPECT_EQ(ReadBytes(target), Previous);
    }
    EXPECT_EQ(t.started.size(), startedBefore) << "nothing to open";
  }

  std::vector<std::string> after;
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
    after.push_back(e.path().string());
  std::sort(after.begin(), after.end());
  EXPECT_EQ(after, before) << "no file added, none left behind";
}

TEST_F(ExportTest, FullDiskFailsWithDisquePleinAndKeepsThePreviousFiles) {
  test::TmpfsMount disk(dir.File("disque"), "64k");
  if (!disk.Mounted()) GTEST_SKIP() << "no small disk to fill: " << disk.WhyNot();
  const std::string chosen = disk.Folder() + "/plan";
  // Each command has more than the room left to write, so it fails half way.
  constexpr off_t Room = 4096;
  AddEveryByteLabels(ws.circuit);
  while (ws.circuit.textLabel.count < limit::TextLabels)
    ws.circuit.textLabel.Append() = ws.circuit.textLabel[1];
  ASSERT_GT(SerializeCircuit(ws.circuit).size(), static_cast<std::size_t>(Room));
  ASSERT_TRUE(std::filesystem::create_directory(dir.File("ailleurs")));
  for (const ExportCase& e : Exports) {
    e.run(*this, dir.File("ailleurs"));
    EXPECT_GT(std::filesystem::file_size(e.target(dir.File("ailleurs"))),
              static_cast<std::uintmax_t>(Room))
        << e.what;
    WritePrevious(e.target(chosen));
  }
  EXPECT_TRUE(host.messages.empty());
  started.clear();
  ASSERT_TRUE(test::TmpfsMount::FillUp(disk.Folder() + "/remplissage", Room));

  ExpectEveryExportRefused(*this, chosen, "Disque plein", disk.Folder());

  // A metafile small enough to sit in the C library's buffer until the file
  // is closed meets the full disk only then.
  ASSERT_TRUE(test::TmpfsMount::FillUp(disk.Folder() + "/remplissage 2", 0));
  auto empty = std::make_unique<Circuit>();
  EXPECT_EQ(WriteEmfFile(*empty, ws.draw, metafile, 10, 10, Reference, chosen + ".EMF"),
            "Disque plein");
  EXPECT_EQ(ReadBytes(chosen + ".EMF"), Previous);
}

TEST_F(ExportTest, UnwritableFolderIsReportedAndNothingIsWritten) {
  // A plain file where a folder should be stops even root.
  WriteBytes(dir.File("fichier"), Previous);
  ExpectEveryExportRefused(*this, dir.File("fichier/plan"), "Nom de fichier incorrect", dir.path());

  // A read-only disk holding older files of the same names.
  test::TmpfsMount disk(dir.File("lecture seule"), "64k");
  if (!disk.Mounted()) GTEST_SKIP() << "no read-only disk: " << disk.WhyNot();
  const std::string chosen = disk.Folder() + "/plan";
  for (const ExportCase& e : Exports) WritePrevious(e.target(chosen));
  if (!disk.RemountReadOnly()) GTEST_SKIP() << "no read-only disk: " << disk.WhyNot();
  ExpectEveryExportRefused(*this, chosen, "Accès au fichier refusé", disk.Folder());
}

// --- a link another user planted where a command writes ---

// In a shared sticky folder, such as the temporary folder, anyone can plant a
// link under the name a user is about to save to. Every command that writes
// a chosen file refuses to follow it, and what it points to stays as it was.
// (The paint program's bitmap goes into the user's private folder instead.)
TEST_F(ExportTest, LinkPlantedInASharedFolderIsRefusedByEveryWriter) {
  if (geteuid() != 0) GTEST_SKIP() << "links of other users need root";
  const std::string shared = dir.File("partage");
  ASSERT_EQ(mkdir(shared.c_str(), 0700), 0);
  ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
  const std::string victim = dir.File("victime");
  WriteBytes(victim, Previous);
  const std::string chosen = shared + "/plan";
  for (const ExportCase& e : Exports) {
    if (std::string_view(e.what) == "bmp") continue;
    SCOPED_TRACE(e.what);
    const std::string target = e.target(chosen);
    ASSERT_EQ(symlink(victim.c_str(), target.c_str()), 0);
    ASSERT_EQ(lchown(target.c_str(), 65534, 65534), 0);
    e.run(*this, chosen);
    ASSERT_EQ(host.messages.size(), 1u);
    const std::string& text = host.messages[0].text;
    EXPECT_NE(text.find(target), std::string::npos) << text;
    EXPECT_TRUE(text.ends_with(ForeignLinkText)) << text;
    EXPECT_EQ(ReadBytes(victim), Previous);
    EXPECT_TRUE(std::filesystem::is_symlink(target));
    std::filesystem::remove(target);
    host.messages.clear();
  }
  EXPECT_TRUE(std::filesystem::is_empty(shared));
}

}  // namespace
}  // namespace vorn
