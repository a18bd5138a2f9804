#pragma once
// An encoded packet seen as libogg's packet record, for putting it into a
// logical stream. The view borrows the packet's bytes.
#include "OggVorbisEncoder.h"

#include <ogg/ogg.h>

namespace soundscore
{
inline ogg_packet ViewOggPacket(EncodedPacket& packet)
{
    ogg_packet view{};
    view.packet = packet.bytes.data();
    view.bytes = static_cast<long>(packet.bytes.size());
    view.granulepos = packet.granulePosition;
    view.packetno = packet.packetNumber;
    view.b_o_s = packet.beginsStream ? 1 : 0;
    view.e_o_s = packet.endsStream ? 1 : 0;
    return view;
}
} // namespace soundscore
