#pragma once
#include "core/math/Matrix.h"

// The sound engine as the cameras reach it: the 3D listener. Main thread.
class SoundEngine
{
public:
    // The listener matrix: rows right, up, forward, position.
    void SetListener(const Matrix& listener) { m_listener = listener; }
    const Matrix& GetListener() const { return m_listener; }

private:
    Matrix m_listener = Matrix::ONE;
};

// The program's sound engine.
SoundEngine& GetSoundEngine();
