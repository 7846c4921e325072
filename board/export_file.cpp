/*
 * Writes rows of pixels to a picture or PDF file, optionally scaled, and replaces the target only
 * at the end. The path and settings are checked first, then the rows are wrapped for scaling and,
 * when progress is given, for counting, with a sink that can refuse bytes. The writer pulls rows
 * through these layers and pushes bytes to a file_replacement. That object is either committed at
 * once or handed to an unplaced_export, whose place() commits it later.
 */
#include "board/export_file.h"

#include <cstdint>
#include <cwctype>
#include <memory>
#include <optional>
#include <string>

#include "foundation/error_log.h"
#include "foundation/path_functions.h"
#include "foundation/text_encoding.h"
#include "imaging/area_scaled_rows.h"
#include "imaging/pdf_writer.h"
#include "imaging/picture_format.h"
#include "imaging/picture_writer.h"
#include "platform/file_replacement.h"
#include "platform/work_progress.h"

namespace quorvel {

namespace {

// Always returns false, so that a caller can log, set the reason and leave in one statement.
bool fail(const std::wstring& path, std::wstring& reason, const std::string& why)
{
    error_log::instance().append(L"Unable to save image: " + path);
    reason = from_utf8(why);
    return false;
}

// Counts the rows the writer takes, for a window showing progress.
class counted_rows : public picture_rows {
public:
    counted_rows(picture_rows& rows, work_progress& progress) : rows_(rows), progress_(progress) {}
    std::int32_t width() const override { return rows_.width(); }
    std::int32_t height() const override { return rows_.height(); }
    const std::uint32_t* row(std::int32_t y) override
    {
        // Counts requests, made in whatever order the writer wants its rows, before the row is
        // produced.
        ++progress_.done;
        return rows_.row(y);
    }

private:
    picture_rows& rows_;
    work_progress& progress_;
};

// Refuses bytes once the user asked to stop, so the writer ends at its next write and the
// file is never put in place.
class stoppable_sink : public byte_sink {
public:
    stoppable_sink(byte_sink& sink, const work_progress& progress) : sink_(sink), progress_(progress) {}

protected:
    bool put(const void* data, std::size_t size, std::string& reason) override
    {
        if (progress_.stopped()) {
            reason = "Stopped";
            return false;
        }
        if (sink_.write(data, size))
            return true;
        // Passes on the inner sink's own message, which would otherwise be lost behind this
        // wrapper.
        reason = sink_.failure();
        return false;
    }

private:
    byte_sink& sink_;
    const work_progress& progress_;
};

} // namespace

unplaced_export::unplaced_export() = default;
unplaced_export::~unplaced_export() = default;

bool unplaced_export::place(std::wstring& reason)
{
    // Works once: the file is let go whether or not the commit succeeded, so a second call returns
    // false with an empty reason.
    reason.clear();
    if (!file_)
        return false;
    const bool placed = file_->commit();
    if (!placed)
        fail(path_, reason, file_->failure());
    file_.reset();
    return placed;
}

bool is_pdf_path(const std::wstring& path)
{
    const std::wstring name = trim(path);
    // For "a.PDF" the dot is at index 1 of 5 and the last three letters are lowered to "pdf".
    // Anything under four characters cannot hold the dot and the extension.
    if (name.size() < 4 || name[name.size() - 4] != L'.')
        return false;
    std::wstring extension = name.substr(name.size() - 3);
    for (wchar_t& c : extension)
        c = wchar_t(std::towlower(c));
    return extension == L"pdf";
}

bool is_export_path(const std::wstring& path)
{
    return format_of_path(path).has_value() || is_pdf_path(path);
}

bool write_export_file(const pixel_surface& board, const std::wstring& path, const export_settings& settings,
                       std::wstring& reason, work_progress* progress, unplaced_export* unplaced)
{
    // Plain pixels carry no resolution, hence the 0 passed as dpi.
    surface_rows rows(board);
    return write_export_file(rows, path, settings, 0, reason, progress, unplaced);
}

bool write_export_file(picture_rows& board, const std::wstring& path, const export_settings& settings,
                       std::int32_t dpi, std::wstring& reason, work_progress* progress, unplaced_export* unplaced)
{
    reason.clear();
    const std::optional<picture_format> format = format_of_path(path);
    const bool pdf = !format && is_pdf_path(path);
    if (!format && !pdf) {
        error_log::instance().append(L"Invalid image format: " + path);
        reason = export_extension_text();
        return false;
    }
    if (!settings.valid())
        return fail(path, reason,
                    "The scale must be from " + std::to_string(export_settings::smallest_scale) + " % to "
                        + std::to_string(export_settings::largest_scale) + " % and the JPEG quality from "
                        + std::to_string(export_settings::lowest_quality) + " to "
                        + std::to_string(export_settings::highest_quality));

    // Declared outside the branch because `rows` may point into it until the writing is over.
    std::unique_ptr<area_scaled_rows> scaled;
    picture_rows* rows = &board;
    if (settings.scale_percent != export_settings::default_scale) {
        const std::int64_t width = scaled_size(board.width(), settings.scale_percent);
        const std::int64_t height = scaled_size(board.height(), settings.scale_percent);
        // The sizes are held in 64 bits so that this test can see an overflow: a side of
        // 600,000,000 at 400 % is 2,400,000,000, more than an int32 holds.
        if (width > INT32_MAX || height > INT32_MAX)
            return fail(path, reason, "The scaled picture is too large");
        scaled = std::make_unique<area_scaled_rows>(board, std::int32_t(width), std::int32_t(height));
        rows = scaled.get();
    }
    const write_options options{settings.jpeg_quality};
    print_resolution resolution;
    if (dpi > 0)
        resolution = print_resolution{dpi, settings.scale_percent};

    // Nothing is opened until the path, settings and size have passed. The returns below that come
    // before a commit or a handover drop this object, and the target stays as it was.
    auto file = std::make_unique<platform::file_replacement>(path_to_bytes(trim(path)));
    if (!file->stream())
        return fail(path, reason, file->failure());
    stream_sink sink(file->stream());
    std::string why;
    const auto write = [&](picture_rows& from, byte_sink& to) {
        if (!pdf)
            return write_picture(*format, from, to, options, why, resolution);
        pdf_options page;
        // The board's print size, at 300 dots per inch for a board without a resolution,
        // whatever the scale: a scaled export only makes the pixels finer or coarser.
        const double inches = 1.0 / (dpi > 0 ? dpi : pdf_default_dpi);
        // In points, 72 to the inch, from the unscaled board: 3000 pixels at 300 dpi give 720
        // points, also when a 50 % scale leaves only 1500 pixels to embed.
        page.page_width = board.width() * 72.0 * inches;
        page.page_height = board.height() * 72.0 * inches;
        page.jpeg = settings.pdf_as_jpeg;
        page.jpeg_quality = settings.jpeg_quality;
        return write_pdf(from, to, page, why);
    };
    bool written = false;
    if (progress) {
        // Added rather than set, so that work already counted by the caller stays in the total.
        // The height is that of the scaled rows, the ones the writer asks for.
        progress->total += rows->height();
        counted_rows counted(*rows, *progress);
        stoppable_sink stoppable(sink, *progress);
        // The stop is looked at before `written`, so one that arrives after the last byte still
        // discards the file, and a refused write is not logged as an error.
        written = write(counted, stoppable);
        // A stop is no failure: nothing is logged and the file that was there stays.
        if (progress->stopped())
            return false;
    } else {
        written = write(*rows, sink);
    }
    if (!written)
        return fail(path, reason, why);
    // The bytes are all written but one of the rows was wrong: the file is not kept.
    if (const std::string failure = board.failure(); !failure.empty())
        return fail(path, reason, failure);
    // Ownership moves to the caller without a commit; the path goes along for the message place()
    // may have to log.
    if (unplaced) {
        unplaced->file_ = std::move(file);
        unplaced->path_ = path;
        return true;
    }
    if (!file->commit())
        return fail(path, reason, file->failure());
    return true;
}

} // namespace quorvel
