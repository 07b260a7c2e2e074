#include "platform/host_requests.h"

#include "machine/pc98.h"
#include "picture/picture_kind.h"

namespace platform {

namespace {

// The picture last taken, which HostPicture points into.
picture::PictureFile taken;

}  // namespace

bool host_request_pending() {
    return machine::current().host_request_pending();
}

bool take_host_picture(HostPicture& picture) {
    if (!machine::current().take_host_picture(taken)) return false;
    picture.planes = taken.picture.planes.data();
    picture.bytes_given = static_cast<uint32_t>(taken.plane_bytes_given);
    picture.palette =
        taken.kind == picture::PictureKind::frame ? nullptr : taken.picture.palette.data();
    return true;
}

}  // namespace platform
