/*
 * Gives each severity the lower-case word that the line and JSON reports print.
 */
#include "finding.h"

namespace pud {

std::string_view severityName(Severity severity) {
    switch (severity) {
    case Severity::Error:
        return "error";
    case Severity::Warning:
        return "warning";
    case Severity::Note:
        break;
    }
    return "note";
}

} // namespace pud
