// ExifEditorStoreTest.cpp - the EXIF editor's OK, Modify and Delete: the fields written into camera-like JPEG
// and TIFF files of both byte orders and read back, with every item the editor does not show unchanged (the
// maker note byte for byte, at its place); the EXIF removed; and each failure shown with its message, the file
// and the photograph's set left as they were.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

#include "Exif.h"
#include "ExifEditorStore.h"
#include "ExifItem.h"
#include "ExifJpeg.h"
#include "ExifTiff.h"
#include "ExifToolsFixtures.h"
#include "ExifUtil.h"
#include "TbImage.h"
#include "TbImageLoader.h"
#include "TbTestFiles.h"
#include "TbUtil.h"
#include "ToolsWinTest.h"

using namespace Tembra;

namespace {

const WORD kIfd0 = ExifIfd0, kExif = ExifIfdExif;

// The items the editor writes or removes, and those whose values are offsets into the file.
bool EditorOrOffset(const CExifItem* item)
{
    static const DWORD kShown[] = {0x0102829A, 0x01029201, 0x0102829D, 0x01029202, 0x01029205, 0x01029204, 0x0102920A,
                                   0x0102A405, 0x01029206, 0x01028827, 0x01029209, 0x0102A403, 0x01029208, 0x01029207,
                                   0x01028822, 0x0102A402, 0x01029003, 0x01029004, 0x0102A002, 0x0102A003, 0x0101011A,
                                   0x0101011B, 0x01010128, 0x01010132, 0x0101010F, 0x01010110, 0x0102AFC1, 0x0102AFC2,
                                   0x0102AFC3, 0x0102AFC4, 0x0102AFC5, 0x0101013B, 0x01018298, 0x0101010E, 0x01029286,
                                   0x01010131, 0x0102AFC0, 0x01029000,
                                   // offsets: the sub-IFD pointers, the thumbnail's and the strips' places
                                   0x01018769, 0x01018825, 0x0102A005, 0x02010201, 0x01010111};
    for (DWORD id : kShown)
        if (item->GetID() == id) return true;
    return false;
}

// Every item of a set, by id, as type, count and value bytes (and the maker note's place).
std::map<DWORD, std::string> Snapshot(CExif& exif, bool editorItemsToo)
{
    std::map<DWORD, std::string> out;
    for (CExifItem* item : *exif.GetItemList()) {
        if (!editorItemsToo && EditorOrOffset(item)) continue;
        std::string entry = Describe(item);
        if (item->GetID() == 0x0102927C) entry += " at " + std::to_string(item->GetOffset32());
        out[item->GetID()] = entry;
    }
    return out;
}

std::unique_ptr<CExifFileBase> Container(bool tiff)
{
    if (tiff) return std::make_unique<CExifTiff>();
    return std::make_unique<CExifJpeg>();
}

stuExifEditorFields EditedFields()
{
    stuExifEditorFields f;
    f.shutter = "1/250";
    f.aperture = "4";
    f.iso = "800";
    f.flash = 1;
    f.shootTime = {true, 2020, 1, 2, 3, 4, 5};
    f.exifImageWidth = "32";
    f.exifImageHeight = "24";
    f.resolution = "240";
    f.resolutionUnit = 2;
    f.maker = "Canon";
    f.model = "EOS 10D";
    f.lens = "EF 50mm f/1.4";
    f.copyright = "Ann";
    f.editor = "Bob";
    f.userComment = "Edited";
    return f;
}

struct stuPhoto
{
    const char* name;
    bool tiff;
    tagExifByteOrder order;
};
const stuPhoto kPhotos[] = {{"camera.jpg", false, ExifOrderII},
                            {"camera-mm.JPEG", false, ExifOrderMM},
                            {"camera.tif", true, ExifOrderII},
                            {"camera-mm.TIFF", true, ExifOrderMM}};

Bytes PhotoBytes(const stuPhoto& photo)
{
    return photo.tiff ? FxCameraTiff(photo.order) : FxCameraJpeg(photo.order);
}

// The photograph's file written into the folder, and the set the page read from it.
std::string OpenPhoto(const CTestDir& dir, const stuPhoto& photo, CExif& exif)
{
    const std::string path = dir.Path(photo.name);
    WriteBytes(path, PhotoBytes(photo));
    EXPECT_EQ(Container(photo.tiff)->ReadFromFile(path.c_str(), exif), 0);
    return path;
}

}  // namespace

// Modify: asked first, then the file holds the fields and everything else as it was; the set is what the file
// holds. OK afterwards builds the same fields into the set once more without changing anything.
TEST(ExifEditorStore, ModifyWritesTheFieldsAndKeepsTheRest)
{
    ASSERT_TRUE(HasTagDatabase());
    for (const stuPhoto& photo : kPhotos) {
        SCOPED_TRACE(photo.name);
        CTestDir dir;
        CExif exif;
        const std::string path = OpenPhoto(dir, photo, exif);
        ASSERT_FALSE(exif.IsEmpty());
        ASSERT_NE(exif.GetMakerNote(), nullptr);
        const std::map<DWORD, std::string> before = Snapshot(exif, false);
        ASSERT_TRUE(before.count(0x0102927C));
        ASSERT_TRUE(before.count(((DWORD)kIfd0 << 16) | kUnknownIfd0Tag)) << "the reader keeps unknown tags";
        ASSERT_TRUE(before.count(((DWORD)kExif << 16) | kUnknownExifTag));

        CTbImage image;
        image.CreateFilled(32, 24, 300.0, 0xFF808080, FALSE);
        CExifEditorStore store(&exif, &image, path.c_str());
        CMessageRecorder messages(IDYES);
        ASSERT_TRUE(store.Modify(EditedFields(), nullptr));
        ASSERT_EQ(messages.Shown().size(), 1u);
        EXPECT_EQ(messages.Shown()[0].text, TestText("Message", "ExifSaveWarning"));
        EXPECT_EQ(messages.Shown()[0].type, (UINT)(MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2)) << "No by default";

        CExif reread;
        ASSERT_EQ(Container(photo.tiff)->ReadFromFile(path.c_str(), reread), 0);
        EXPECT_EQ(Snapshot(exif, true), Snapshot(reread, true)) << "the set is what the file holds";
        EXPECT_EQ(Snapshot(reread, false), before) << "what the editor does not show";
        EXPECT_EQ(reread.GetByteOrder(), photo.order);
        const struct
        {
            WORD ifd, tag;
            const char* value;
        } written[] = {
            {kExif, 0x829A, "R1 1/250"},
            {kExif, 0x8827, "S1 800"},
            {kExif, 0x9209, "S1 1"},
            {kExif, 0x9202, "R1 4/1"},
            {kExif, 0x9003, "A20 2020:01:02 03:04:05\\0"},
            {kIfd0, 0x011A, "R1 240/1"},
            {kIfd0, 0x0110, "A8 EOS 10D\\0"},
            {kExif, 0xAFC1, "A14 EF 50mm f/1.4\\0"},
            {kIfd0, 0x8298, "A8 Ann\\0Bob\\0"},
            {kIfd0, 0x013B, ""},
            {kExif, 0x9286, "U15 \\0\\0\\0\\0\\0\\0\\0\\0Edited\\0"},
            {kIfd0, 0x0131, "A10 Pellucine\\0"},
            {kExif, 0xAFC0, "A10 Pellucine\\0"},
            {kExif, 0x9000, "U4 0230"},  // the camera's version stays
        };
        for (const auto& w : written)
            EXPECT_EQ(Describe(reread, w.ifd, w.tag), w.value) << std::hex << w.ifd << "/" << w.tag;
        EXPECT_NEAR(reread.GetItemNumValue(kExif, 0x9201, 0), 7.9658, 1e-4) << "log2 of 1/t";

        // OK now builds the fields into the set that the file holds: nothing changes.
        store.Keep(EditedFields());
        EXPECT_EQ(Snapshot(exif, true), Snapshot(reread, true));
    }
}

// Delete: asked first, then the file holds no EXIF (a TIFF keeps its image structure) and the set is re-read
// from it. A JPEG without an EXIF block is no failure.
TEST(ExifEditorStore, DeleteRemovesTheExif)
{
    ASSERT_TRUE(HasTagDatabase());
    for (const stuPhoto& photo : kPhotos) {
        SCOPED_TRACE(photo.name);
        CTestDir dir;
        CExif exif;
        const std::string path = OpenPhoto(dir, photo, exif);
        ASSERT_FALSE(exif.IsEmpty());
        CExifEditorStore store(&exif, nullptr, path.c_str());
        CMessageRecorder messages(IDYES);
        ASSERT_TRUE(store.Delete(nullptr));
        ASSERT_EQ(messages.Shown().size(), 1u);
        EXPECT_EQ(messages.Shown()[0].text, TestText("Message", "ExifDeleteWarning"));
        EXPECT_EQ(messages.Shown()[0].type, (UINT)(MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2)) << "No by default";
        EXPECT_EQ(exif.GetItem(kExif, 0x829A, 0), nullptr);
        EXPECT_EQ(exif.GetItem(kIfd0, 0x010F, 0), nullptr);
        EXPECT_EQ(exif.GetMakerNote(), nullptr);
        if (photo.tiff) EXPECT_EQ(Describe(exif, kIfd0, 0x0100), "L1 12") << "the image structure stays";
        else EXPECT_TRUE(exif.IsEmpty());
        CTbImageLoader picture;
        EXPECT_TRUE(picture.Open(path.c_str(), 0, (ImageFormat)0)) << "still a picture";
        if (!photo.tiff) {
            ASSERT_TRUE(store.Delete(nullptr)) << "again, on a JPEG without EXIF";
            EXPECT_TRUE(exif.IsEmpty());
        }
    }
}

// A photograph whose EXIF holds what its read could not make items of (an Interoperability directory whose entries
// are not sound, an entry of a type no reader can size): Modify names them in its question, since the write cannot
// keep them. No leaves the file as it was; Yes writes the fields, and nothing is made of those bytes.
TEST(ExifEditorStore, ModifyNamesWhatCouldNotBeReadBeforeItWrites)
{
    ASSERT_TRUE(HasTagDatabase());
    for (int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer == IDYES ? "yes" : "no");
        CTestDir dir;
        FxCamera camera;
        camera.interopAt = FxBrokenDirectory(ExifOrderMM);
        camera.exifMore.push_back(FxRaw(0xA420, 14, 33, Bytes(33, 'u')));
        const Bytes bytes = FxInsert(FxPicture(32, 24), 2, FxExifSegment(FxCameraBlock(ExifOrderMM, camera)));
        const std::string path = dir.Path("camera.jpg");
        WriteBytes(path, bytes);
        CExif exif;
        ASSERT_EQ(CExifJpeg().ReadFromFile(path.c_str(), exif), 0);
        CExifEditorStore store(&exif, nullptr, path.c_str());
        CMessageRecorder messages(answer);
        EXPECT_EQ(store.Modify(EditedFields(), nullptr), answer == IDYES ? TRUE : FALSE);
        ASSERT_EQ(messages.Shown().size(), 1u);
        const std::string directory = FormatTypedText(TestText("Metadata", "Directory").c_str(),
                                                      {CExifUtil::GetIFDTitle(ExifIfdInterop).c_str()});
        EXPECT_EQ(messages.Shown()[0].text, TestText("Message", "ExifSaveWarning") + "\r\n\r\n" +
                                                TestText("Message", "ExifUnreadGoes") + ": \r\n" + directory + ", " +
                                                CExifUtil::GetTagTitle(kExif, 0xA420));
        if (answer == IDNO) {
            EXPECT_EQ(ReadBytes(path), bytes);
            continue;
        }
        CExif reread;
        ASSERT_EQ(CExifJpeg().ReadFromFile(path.c_str(), reread), 0);
        EXPECT_EQ(Describe(reread, kExif, 0x829A), "R1 1/250");
        EXPECT_EQ(CExif::EIList_Count(*reread.GetItemList(), ExifIfdInterop), 0);
        EXPECT_TRUE(reread.GetUnread().empty());
    }
}

// Every way Modify and Delete fail: the message (after the question only where the file could take the
// change; a file that cannot is told so without a question), and the file and the set as they were, with the
// set's items where they were (a list may show them).
TEST(ExifEditorStore, FailuresLeaveTheFileAndTheSetAsTheyWere)
{
    ASSERT_TRUE(HasTagDatabase());
    struct Case
    {
        const char* name;
        const char* file;  // "" for a picture that was not read from a file
        bool readOnly;
        bool remove;
        int answer;
        std::function<void(stuExifEditorFields&)> fill;
        const char* failure;  // the message key, null for none
        bool withPath;
        bool asked;  // the question came first
    };
    const Case cases[] = {
        {"not from a file", "", false, false, IDYES, {}, "SourceFileNoExist", false, false},
        {"not from a file, remove", "", false, true, IDYES, {}, "SourceFileNoExist", false, false},
        {"a PNG", "camera.png", false, false, IDYES, {}, "UnSupportExifFormat", false, false},
        {"no extension, remove", "camera", false, true, IDYES, {}, "UnSupportExifFormat", false, false},
        {"a read-only JPEG", "camera.jpg", true, false, IDYES, {}, "SaveExifFail", true, true},
        {"a read-only TIFF", "camera.tif", true, false, IDYES, {}, "SaveExifFail", true, true},
        {"a read-only JPEG, remove", "camera.jpg", true, true, IDYES, {}, "RemoveExifFail", true, true},
        {"a block too large for a JPEG", "camera.jpg", false, false, IDYES,
         [](stuExifEditorFields& f) { f.userComment.assign(70000, 'x'); }, "SaveExifFail", true, true},
        {"the user says no", "camera.jpg", false, false, IDNO, {}, nullptr, false, true},
        {"the user says no, remove", "camera.jpg", false, true, IDNO, {}, nullptr, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTestDir dir;
        const bool tiff = std::string(c.file).find(".tif") != std::string::npos;
        const Bytes bytes = tiff ? FxCameraTiff(ExifOrderII) : FxCameraJpeg(ExifOrderII);
        const std::string path = *c.file ? dir.Path(c.file) : std::string();
        if (!path.empty()) WriteBytes(path, bytes);
        if (c.readOnly) {
            ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
        }
        CExif exif;
        ASSERT_EQ(Container(tiff)->ReadFromMem(bytes.data(), (DWORD)bytes.size(), exif), 0);
        const std::vector<CExifItem*> items = *exif.GetItemList();
        const std::map<DWORD, std::string> before = Snapshot(exif, true);

        stuExifEditorFields fields = EditedFields();
        if (c.fill) c.fill(fields);
        CExifEditorStore store(&exif, nullptr, path.c_str());
        CMessageRecorder messages(c.answer);
        EXPECT_FALSE(c.remove ? store.Delete(nullptr) : store.Modify(fields, nullptr));
        ASSERT_EQ(messages.Shown().size(), (c.asked ? 1u : 0u) + (c.failure ? 1u : 0u));
        if (c.asked) {
            EXPECT_EQ(messages.Shown()[0].text,
                      TestText("Message", c.remove ? "ExifDeleteWarning" : "ExifSaveWarning"));
        }
        if (c.failure) {
            const std::string text = TestText("Message", c.failure);
            ASSERT_FALSE(text.empty());
            EXPECT_EQ(messages.Shown().back().text, c.withPath ? text + ": \r\n" + path : text);
            EXPECT_EQ(messages.Shown().back().type, (UINT)(MB_OK | MB_ICONERROR));
        }
        if (!path.empty()) {
            SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            EXPECT_EQ(ReadBytes(path), bytes) << "the file as it was";
            EXPECT_EQ(dir.List().size(), 1u) << "no temporary file left";
        }
        EXPECT_EQ(*exif.GetItemList(), items) << "the same items";
        EXPECT_EQ(Snapshot(exif, true), before) << "with the same values";
    }
}

// OK on a picture without EXIF: a normal set for its size and resolution, byte order II, signed.
TEST(ExifEditorStore, OkMakesASetForAPictureWithout)
{
    ASSERT_TRUE(HasTagDatabase());
    CTbImage image;
    image.CreateFilled(640, 480, 300.0, 0xFF808080, FALSE);
    CExif exif;
    CExifEditorStore store(&exif, &image, "");
    EXPECT_EQ(store.GetSource().width, 640u);
    EXPECT_EQ(store.GetSource().resolution, 300.0);
    EXPECT_EQ(store.GetSource().software, "Pellucine");
    stuExifEditorFields fields;  // as the dialog fills them for this picture
    fields.exifImageWidth = "640";
    fields.exifImageHeight = "480";
    fields.resolution = "300";
    fields.artist = "Ann";
    store.Keep(fields);
    EXPECT_EQ(exif.GetByteOrder(), ExifOrderII);
    EXPECT_EQ(Describe(exif, kExif, 0xA002), "L1 640");
    EXPECT_EQ(Describe(exif, kIfd0, 0x011A), "R1 300/1");
    EXPECT_EQ(Describe(exif, kIfd0, 0x013B), "A4 Ann\\0");
    EXPECT_EQ(Describe(exif, kIfd0, 0x0131), "A10 Pellucine\\0");
    EXPECT_EQ(Describe(exif, kExif, 0x9000), "U4 0221");
}
