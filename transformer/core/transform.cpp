/*
 * Maps each Transform value to the matching CRotamapDoc member; every enumerator has a case, and
 * the document's own checks decide whether anything changes.
 */
#include "transformer/core/transform.h"

#include "transformer/core/rotamap_doc.h"

namespace rotamap {

void applyTransform(CRotamapDoc& doc, Transform transform) {
    switch (transform) {
    case Transform::Rotate90:
        doc.Rotate90();
        break;
    case Transform::Rotate180:
        doc.Rotate180();
        break;
    case Transform::Rotate270:
        doc.Rotate270();
        break;
    case Transform::FlipX:
        doc.FlipX();
        break;
    case Transform::FlipY:
        doc.FlipY();
        break;
    }
}

} // namespace rotamap
