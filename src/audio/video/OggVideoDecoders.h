#pragma once
// Internal to the player's own .cpp files: the codec state behind
// OggVideoPlayer::Decoders. Keeps libogg, libtheora and libvorbis out of the
// player's public header.
#include "audio/video/OggVideoPlayer.h"

#include <ogg/ogg.h>
#include <theora/theoradec.h>
#include <vorbis/codec.h>

// Every record is set up only while its flag says so; FreeAll clears what
// was set up and nothing else, so it is safe at any stage of an open.
struct OggVideoPlayer::Decoders
{
    ogg_sync_state sync{};
    ogg_page page{};
    ogg_packet packet{};

    th_info theoraInfo{};
    th_comment theoraComment{};
    th_setup_info* theoraSetup = nullptr;
    th_dec_ctx* theora = nullptr;
    ogg_stream_state theoraStream{};

    vorbis_info vorbisInfo{};
    vorbis_comment vorbisComment{};
    vorbis_dsp_state vorbisDsp{};
    vorbis_block vorbisBlock{};
    ogg_stream_state vorbisStream{};

    // Set by the headers of a looping file's next pass: the decoder starts
    // again before the pass's first frame.
    bool theoraNewPass = false;

    bool syncReady = false;
    // Info and comment records of both codecs (initialised together).
    bool recordsReady = false;
    bool theoraStreamReady = false;
    bool vorbisStreamReady = false;
    bool vorbisSynthesisReady = false;

    Decoders() = default;
    ~Decoders() { FreeAll(); }
    Decoders(const Decoders&) = delete;
    Decoders& operator=(const Decoders&) = delete;

    // The sync state and both codecs' info and comment records.
    void InitRecords()
    {
        FreeAll();
        ogg_sync_init(&sync);
        syncReady = true;
        th_info_init(&theoraInfo);
        th_comment_init(&theoraComment);
        vorbis_info_init(&vorbisInfo);
        vorbis_comment_init(&vorbisComment);
        recordsReady = true;
    }

    // A fresh picture decoder from the kept headers; false when it cannot
    // be made (the player then has no picture decoder).
    bool RestartTheora()
    {
        theoraNewPass = false;
        if (theora != nullptr)
            th_decode_free(theora);
        theora = theoraSetup != nullptr ? th_decode_alloc(&theoraInfo, theoraSetup) : nullptr;
        if (theora == nullptr)
            return false;
        int level = 0;
        th_decode_ctl(theora, TH_DECCTL_SET_PPLEVEL, &level, sizeof(level));
        return true;
    }

    void FreeAll()
    {
        theoraNewPass = false;
        if (theora != nullptr)
            th_decode_free(theora);
        theora = nullptr;
        if (theoraSetup != nullptr)
            th_setup_free(theoraSetup);
        theoraSetup = nullptr;
        if (theoraStreamReady)
            ogg_stream_clear(&theoraStream);
        theoraStreamReady = false;
        if (vorbisSynthesisReady)
        {
            vorbis_block_clear(&vorbisBlock);
            vorbis_dsp_clear(&vorbisDsp);
        }
        vorbisSynthesisReady = false;
        if (vorbisStreamReady)
            ogg_stream_clear(&vorbisStream);
        vorbisStreamReady = false;
        if (recordsReady)
        {
            th_comment_clear(&theoraComment);
            th_info_clear(&theoraInfo);
            vorbis_comment_clear(&vorbisComment);
            vorbis_info_clear(&vorbisInfo);
        }
        recordsReady = false;
        if (syncReady)
            ogg_sync_clear(&sync);
        syncReady = false;
    }
};
