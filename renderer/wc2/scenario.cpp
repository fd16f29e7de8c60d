#include "common/export.h"
#include "vornwc2.h"

#include "common/file_io.h"
#include "common/sections.h"

#include <cstdlib>
#include <cstring>
#include <vector>

// A loaded scenario: one record per section, each owning a malloc'd copy of its data so
// that PUDsection_realloc can grow it in place. `reserved` holds the buffer's capacity.
struct PUDHandle {
    std::vector<PUDSection> sections;
};

// Sections are walked by their lengths; one that runs past the end of the file keeps the
// bytes that are there. A file without a single whole section header is refused.
PUD_EXPORT hpud PUDload(const char* path) {
    std::vector<std::uint8_t> file;
    if (!path || !pud::readFile(path, file))
        return nullptr;
    const std::vector<pud::Section> walked = pud::walkSections(file);
    if (walked.empty())
        return nullptr;
    auto* pud = new PUDHandle;
    pud->sections.reserve(walked.size());
    for (const pud::Section& section : walked) {
        const std::size_t size = section.data.size();
        auto* data = static_cast<std::uint8_t*>(std::malloc(size ? size : 1));
        if (size)
            std::memcpy(data, section.data.data(), size);
        pud->sections.push_back({pud::sectionNumber({section.name.data(), 4}),
                                 static_cast<std::uint32_t>(size), static_cast<std::uint32_t>(size),
                                 data});
    }
    return pud;
}

PUD_EXPORT void PUDdestroy(hpud pud) {
    if (!pud)
        return;
    for (PUDSection& section : pud->sections)
        std::free(section.data);
    delete pud;
}

PUD_EXPORT PUDSection* PUDfind_section(hpud pud, std::uint32_t name) {
    if (!pud)
        return nullptr;
    for (PUDSection& section : pud->sections)
        if (section.name == name)
            return &section;
    return nullptr;
}

PUD_EXPORT std::int32_t PUDsection_count(hpud pud) {
    return pud ? static_cast<std::int32_t>(pud->sections.size()) : 0;
}

// Grows the buffer to at least `size` bytes, the new bytes zero; the data size stays.
PUD_EXPORT std::uint8_t* PUDsection_realloc(PUDSection* section, std::int32_t size) {
    if (!section || size < 0)
        return nullptr;
    const auto wanted = static_cast<std::uint32_t>(size);
    if (wanted <= section->reserved)
        return section->data;
    auto* data = static_cast<std::uint8_t*>(std::realloc(section->data, wanted));
    if (!data)
        return nullptr;
    std::memset(data + section->reserved, 0, wanted - section->reserved);
    section->data = data;
    section->reserved = wanted;
    return data;
}
