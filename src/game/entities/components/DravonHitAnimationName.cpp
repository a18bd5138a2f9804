/*
 * Builds a hit animation's name piece by piece in a stack buffer and turns the finished text into
 * a NameString. Each append looks for the end of the text with strlen, so the buffer must be
 * zero-terminated from the start. The builder ignores the append results: a cut name is still
 * returned.
 */
#include "game/entities/components/DravonHitAnimationName.h"

#include "core/log/GameConsole.h"

#include <cstring>

bool AppendDravonBoundedText(char* buffer, std::size_t capacity, const char* piece, const char* what)
{
    if (piece == nullptr)
        return true;
    if (buffer == nullptr || capacity == 0)
        return false;
    const std::size_t used = std::strlen(buffer);
    const std::size_t length = std::strlen(piece);
    // The comparison keeps the unsigned subtraction from wrapping when the buffer is full. With
    // capacity 8 and 5 characters used, room is 2, so "-cover" adds "-c" and the terminator lands
    // at index 7.
    const std::size_t room = used + 1 < capacity ? capacity - 1 - used : 0;
    const std::size_t taken = length < room ? length : room;
    std::memcpy(buffer + used, piece, taken);
    buffer[used + taken] = '\0';
    if (taken == length)
        return true;
    GameConsole::PrintWarningMessage(0, "%s: name longer than %u characters, cut to \"%s\"",
                                     what != nullptr ? what : "", static_cast<unsigned>(capacity - 1),
                                     buffer);
    return false;
}

NameString BuildDravonHitAnimationName(const DravonHitAnimationShape& shape)
{
    static const char* const kWhat = "DravonHPComponent::ReduceHP";
    static const char* const kVariantSuffixes[3] = {"", "-2", "-3"};
    char name[kDravonHitAnimationNameSize] = "";
    if (shape.onSpecialLink)
    {
        AppendDravonBoundedText(name, sizeof(name), "hit-stairs", kWhat);
    }
    else
    {
        AppendDravonBoundedText(name, sizeof(name),
                                shape.shotSide == 1 ? "hit-normal-front" : "hit-normal-back", kWhat);
        GameConsole::PrintMessage(0, 0, "ShotDir: %d", shape.shotSide);
    }
    if (shape.critical)
        AppendDravonBoundedText(name, sizeof(name), "-critical", kWhat);
    if (shape.inCover)
        AppendDravonBoundedText(name, sizeof(name), "-cover", kWhat);
    // A negative draw cannot come from Rand(); its remainder is taken as the
    // positive one so that the index stays in the table.
    const int variant = ((shape.variantDraw % 3) + 3) % 3;
    // A draw of 7 gives index 1 and "-2"; -1 gives index 2 and "-3".
    AppendDravonBoundedText(name, sizeof(name), kVariantSuffixes[variant], kWhat);
    return NameString(name);
}
