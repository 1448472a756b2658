#pragma once
// The options record "Quillsett.bin": one 148-byte little-endian record of document
// defaults, written by the outside options library and only read here. Only the
// first record of the file counts; bytes after it are ignored. Each string is a
// length byte and a fixed buffer of 8-bit ANSI characters; the length byte is
// clamped to its buffer, so a damaged byte never reads into the next field.
#include "platform/core/Result.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

struct OptionsRecord {
    static constexpr int kSize = 148;
    static constexpr int kFontNameCapacity = 50;
    static constexpr int kFolderCapacity = 64;

    QString DefaultFontName;
    QString DocumentFolder;
    std::int32_t DefaultFontSize = 0; // points
    std::uint8_t InitialZoomStep = 0;
    std::int32_t PanelOffset = 0;     // pixels
    bool AfrikaansHelp = false;
    bool RightToLeft = false;
    std::int32_t TopMargin = 0;       // millimetres
    std::int32_t RightMargin = 0;
    std::int32_t BottomMargin = 0;
    std::int32_t LeftMargin = 0;

    bool operator==(const OptionsRecord&) const = default;

    // An empty folder means the user's documents folder, found when it is used (a
    // folder written on another machine may not exist on this one).
    QString documentFolderOrDefault() const;
    // Values from the file, widened and clamped: no sum of them overflows.
    static std::int32_t plusTen(std::int32_t millimetres);
    static int sidePanelWidth(int screenWidth, std::int32_t panelOffset);
};

// The record a portable folder ships with: Arial 12, an empty document folder (the
// user's documents folder wherever the folder is copied to), zoom step 3, margins of
// 20 mm, and a panel offset that leaves a text column of about 800 pixels.
OptionsRecord defaultOptionsRecord();

// Parses the first record; fails when fewer than 148 bytes are given.
platform::Result<OptionsRecord> parseOptionsRecord(QByteArrayView bytes);

// The record in its file layout (strings cut to their buffers). The program never
// writes the file; the build's default record and the tests use this.
QByteArray encodeOptionsRecord(const OptionsRecord& record);

// Reads "Quillsett.bin" from the program folder: exactly one record, every step
// checked. The error text is the file error the user sees.
platform::Result<OptionsRecord> readOptionsRecordFile();
platform::Result<OptionsRecord> readOptionsRecordFile(const QString& path);

// The frame's message when LoadOptions cannot read the record.
inline const char* const kOptionsNotFoundMessage = "File [Quillsett.bin] Not Found";
