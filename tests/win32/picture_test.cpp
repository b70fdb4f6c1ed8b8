// The pictures as the toolkit reads them from the exe: its own PNG decoder against Windows Imaging
// Component, the system's decoder, which only this test uses; and the emblem averaged to another
// size against its own drawing at that size.

#include "handles.h"
#include "png.h"
#include "png_decoder.h"
#include "resource_ids.h"

#include <cmath>
#include <cstdint>
#include <doctest.h>
#include <initguid.h> // before wincodec.h: the GUIDs it names are defined here
#include <optional>
#include <string>
#include <vector>
#include <wincodec.h>
#include <windows.h>

namespace
{

using Bytes = std::vector<std::uint8_t>;

// The common form both decoders' results are brought to, so that readAlike can compare them byte
// by byte at the same index. The size of pixels is width × height × 4 even for a picture without
// transparency.
struct Rgba {
    unsigned width = 0, height = 0;
    Bytes pixels; // four bytes a pixel, straight alpha, top row first
};

// Copies the resource out of the running module, so the caller owns its bytes and may change them,
// as the damage test does. The locked pointer belongs to the module and needs no release. An
// unknown id stops the test case here.
Bytes resource(int id)
{
    const HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(id), RT_RCDATA);
    REQUIRE(found != nullptr);
    const auto *bytes = static_cast<const std::uint8_t *>(LockResource(LoadResource(nullptr, found)));
    return {bytes, bytes + SizeofResource(nullptr, found)};
}

// Widens the toolkit's three- or four-channel rows to four channels. A picture the decoder refuses
// comes back as nullopt, and the caller decides whether that is a failure.
std::optional<Rgba> ours(const Bytes &png)
{
    const auto decoded = Win32Toolkit::decodePng(png.data(), png.size());
    if (!decoded) {
        return std::nullopt;
    }
    Rgba result{static_cast<unsigned>(decoded->width), static_cast<unsigned>(decoded->height), {}};
    for (int y = 0; y < decoded->height; ++y) {
        const std::uint8_t *pixel = decoded->row(y);
        // The step follows the channel count, while three colour bytes are copied each time. A
        // pixel without alpha gets 255, the opaque value the system's converter gives such pixels
        // too.
        for (int x = 0; x < decoded->width; ++x, pixel += decoded->channels) {
            result.pixels.insert(result.pixels.end(), pixel, pixel + 3);
            result.pixels.push_back(decoded->channels == 4 ? pixel[3] : 255);
        }
    }
    return result;
}

// Releases a COM object at the end of the scope.
template <typename Interface> struct Held {
    // Filled in through its address by the calls that create objects. While it is null the
    // destructor releases nothing, so a REQUIRE that fails halfway still unwinds properly. A Held
    // must not be copied, since both copies would release the same reference.
    Interface *object = nullptr;
    ~Held()
    {
        if (object) {
            object->Release();
        }
    }
    Interface *operator->() const { return object; }
};

// Runs the PNG through a chain in which each object feeds the next: a stream over the bytes, the
// decoder, its frame, and a converter to the layout of Rgba.
Rgba systems(const Bytes &png)
{
    // SUCCEEDED also accepts S_FALSE, the answer when COM is already set up on this thread. That
    // call counts too, so it needs its CoUninitialize just the same.
    REQUIRE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    Rgba result;
    {
        // The holders live in an inner scope so that their interfaces are released before
        // CoUninitialize; releasing them after COM has shut down would be an error.
        Held<IWICImagingFactory> factory;
        REQUIRE(SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                           IID_IWICImagingFactory, reinterpret_cast<void **>(&factory.object))));
        Held<IWICStream> stream;
        REQUIRE(SUCCEEDED(factory->CreateStream(&stream.object)));
        // The stream reads the caller's memory in place, so png has to outlive it. The cast is
        // there only because the parameter is not const.
        REQUIRE(
            SUCCEEDED(stream->InitializeFromMemory(const_cast<BYTE *>(png.data()), static_cast<DWORD>(png.size()))));
        Held<IWICBitmapDecoder> decoder;
        REQUIRE(SUCCEEDED(
            factory->CreateDecoderFromStream(stream.object, nullptr, WICDecodeMetadataCacheOnDemand, &decoder.object)));
        Held<IWICBitmapFrameDecode> frame;
        REQUIRE(SUCCEEDED(decoder->GetFrame(0, &frame.object)));
        Held<IWICFormatConverter> converter;
        REQUIRE(SUCCEEDED(factory->CreateFormatConverter(&converter.object)));
        // This format has straight alpha in the order red, green, blue, alpha, the same as ours. A
        // premultiplied or BGRA format would make correct pictures look different.
        REQUIRE(SUCCEEDED(converter->Initialize(frame.object, GUID_WICPixelFormat32bppRGBA, WICBitmapDitherTypeNone,
                                                nullptr, 0, WICBitmapPaletteTypeCustom)));
        REQUIRE(SUCCEEDED(converter->GetSize(&result.width, &result.height)));
        result.pixels.resize(std::size_t{result.width} * result.height * 4);
        // A null rectangle means the whole picture. The stride of width × 4 leaves no padding
        // between rows, which is why the buffer sized above fits exactly.
        REQUIRE(SUCCEEDED(converter->CopyPixels(nullptr, result.width * 4, static_cast<UINT>(result.pixels.size()),
                                                result.pixels.data())));
    }
    CoUninitialize();
    return result;
}

// Differences are counted and reported once, so a wrong picture gives one message with a number
// instead of thousands of failed checks.
void readAlike(const Bytes &png)
{
    const auto decoded = ours(png);
    REQUIRE(decoded.has_value());
    const Rgba expected = systems(png);
    CHECK(decoded->width == expected.width);
    CHECK(decoded->height == expected.height);
    std::size_t differing = 0;
    // The shorter length bounds the loop, so pictures of different sizes can't be read past their
    // end; the size check after the loop reports the mismatch itself.
    for (std::size_t i = 0; i < std::min(decoded->pixels.size(), expected.pixels.size()); ++i) {
        differing += decoded->pixels[i] != expected.pixels[i] ? 1U : 0U;
    }
    CHECK(decoded->pixels.size() == expected.pixels.size());
    CHECK_MESSAGE(differing == 0, differing, " bytes of the pixels differ");
}

// 6 × 5 pixels with transparency, one deflate block of fixed codes with back-references, its rows
// behind the filters 0 to 4 in turn. Made with Python's zlib (Z_FIXED).
const Bytes fixedCodes{0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
                       0x52, 0x00, 0x00, 0x00, 0x06, 0x00, 0x00, 0x00, 0x05, 0x08, 0x06, 0x00, 0x00, 0x00, 0x66,
                       0x58, 0x9d, 0xe6, 0x00, 0x00, 0x00, 0x30, 0x49, 0x44, 0x41, 0x54, 0x78, 0x01, 0x63, 0x38,
                       0x21, 0x27, 0xf7, 0x1f, 0x84, 0xe5, 0xe4, 0x4e, 0x34, 0x80, 0xf0, 0xff, 0xff, 0xff, 0x19,
                       0x40, 0x98, 0x11, 0x5d, 0x80, 0xeb, 0x04, 0xd7, 0x7f, 0x10, 0x66, 0x42, 0x17, 0x80, 0x99,
                       0xc0, 0x8c, 0x2e, 0x00, 0x33, 0x81, 0x05, 0x97, 0x1d, 0x00, 0x91, 0xe0, 0x3f, 0x4d, 0x1a,
                       0x37, 0x4f, 0xc6, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

// What the tests' own PNG writer makes: stored (uncompressed) deflate blocks, more than one.
Bytes storedBlocks()
{
    // With its filter byte a row takes 1 + 160 × 3 = 481 bytes, and 140 rows make 67,340. A stored
    // block holds at most 65,535, so 1,805 bytes go into the second; a smaller picture would no
    // longer test the step between blocks.
    const int width = 160;
    const int height = 140; // 67,340 bytes of rows: two stored blocks
    Bytes rgb;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            rgb.insert(rgb.end(),
                       {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), static_cast<std::uint8_t>(x ^ y)});
        }
    }
    wchar_t folder[MAX_PATH] = {};
    wchar_t path[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    // With 0 as the number, the call picks an unused name and creates the empty file, which
    // Png::write then overwrites.
    REQUIRE(GetTempFileNameW(folder, L"png", 0, path) != 0);
    const std::string utf8Path = Win32Toolkit::utf8(path);
    REQUIRE(Png::write(utf8Path, width, height, rgb));
    Bytes file;
    // If the file can't be opened, the result stays empty and readAlike fails on it, since no
    // picture can be decoded from nothing.
    if (std::FILE *in = _wfopen(path, L"rb")) {
        std::uint8_t buffer[4096];
        for (std::size_t got = 0; (got = std::fread(buffer, 1, sizeof buffer, in)) > 0;) {
            file.insert(file.end(), buffer, buffer + got);
        }
        std::fclose(in);
    }
    DeleteFileW(path);
    return file;
}

} // namespace

TEST_CASE("the toolkit reads every picture in the exe as the system's own decoder does")
{
    struct Case {
        const char *name;
        int resource;
    };
    const Case cases[] = {{"logo", ZELVOR_PICTURE_LOGO},
                          {"logo@2x", ZELVOR_PICTURE_LOGO_2X},
                          {"emblem", ZELVOR_PICTURE_EMBLEM},
                          {"emblem@2x", ZELVOR_PICTURE_EMBLEM_2X},
                          {"cylinder", ZELVOR_PICTURE_CYLINDER}};
    for (const Case &c : cases) {
        CAPTURE(c.name);
        readAlike(resource(c.resource));
    }
}

TEST_CASE("fixed codes, stored blocks and every row filter read as the system reads them")
{
    SUBCASE("fixed codes, the five filters, transparency")
    {
        readAlike(fixedCodes);
    }
    SUBCASE("stored blocks")
    {
        readAlike(storedBlocks());
    }
}

TEST_CASE("a picture cut short gives no picture; a damaged one none or one of its stated size")
{
    const Bytes logo = resource(ZELVOR_PICTURE_LOGO);
    std::size_t read = 0;
    // Tries each proper prefix, from no bytes at all to one byte short of the whole file.
    for (std::size_t size = 0; size < logo.size(); ++size) {
        read += Win32Toolkit::decodePng(logo.data(), size) ? 1U : 0U;
    }
    CHECK_MESSAGE(read == 0, read, " shortened copies were read as pictures");

    Bytes damaged = logo;
    // The signature takes 8 bytes and the header chunk 4 + 4 + 13 + 4 = 25, so 33 is the first
    // byte after them. The stated size is therefore never damaged, and the checks below can rely
    // on 140 × 80.
    for (std::size_t at = 33; at < logo.size(); at += 7) { // past the header, through the image data
        damaged[at] = static_cast<std::uint8_t>(~damaged[at]);
        if (const auto picture = Win32Toolkit::decodePng(damaged.data(), damaged.size())) {
            CHECK(picture->width == 140);
            // Each row keeps its filter byte in front: 80 × (140 × 3 + 1) = 33,680 bytes.
            CHECK(picture->rows.size() == 80 * (140 * 3 + 1));
        }
        // Puts the byte back, so each round has exactly one damaged byte.
        damaged[at] = logo[at];
    }
}

TEST_CASE("the emblem averaged to half its large drawing's size is close to its own drawing at that size")
{
    // Drawn from the same outlines at both sizes, so a faithful average differs from the small
    // drawing only by a little at the edges; dropping every other pixel, as a plain stretch does,
    // differs about nine times as much.
    const Win32Toolkit::Bitmap &large = Win32Toolkit::picture(Toolkit::Picture::Emblem, 192);
    const Win32Toolkit::Bitmap &small = Win32Toolkit::picture(Toolkit::Picture::Emblem, 96);
    REQUIRE(large.width == 240);
    REQUIRE(small.width == 120);
    const Win32Toolkit::Bitmap &averaged = Win32Toolkit::resized(large, 120, 120);
    // A different handle shows that a new bitmap was made and the large one was not simply handed
    // back.
    REQUIRE(averaged.handle != large.handle);
    const auto bits = [](const Win32Toolkit::Bitmap &bitmap) {
        DIBSECTION section{};
        // GetObjectW fills a whole DIBSECTION only for a bitmap whose pixels lie in memory the
        // program can read. For other bitmaps it returns a smaller size, and bmBits would be of no
        // use.
        REQUIRE(GetObjectW(bitmap.handle, sizeof section, &section) == sizeof section);
        // At 32 bits a row of 120 pixels is 480 bytes with no padding, so the loop below can run
        // over the pixels as one flat array.
        REQUIRE(section.dsBm.bmBitsPixel == 32);
        return static_cast<const std::uint8_t *>(section.dsBm.bmBits);
    };
    const std::uint8_t *made = bits(averaged);
    const std::uint8_t *drawn = bits(small);
    double difference = 0;
    for (std::size_t i = 0; i < 120 * 120 * 4; ++i) {
        // Both bytes are promoted to int before the subtraction, so 10 - 12 gives -2 and counts as
        // 2 instead of wrapping round.
        difference += std::abs(made[i] - drawn[i]);
    }
    // The mean over 57,600 bytes, so on average a channel may be off by less than one step of 255.
    CHECK(difference / (120 * 120 * 4) < 1.0);
}
