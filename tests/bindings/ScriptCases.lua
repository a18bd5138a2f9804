-- Helpers of the binding packages' case files. A case file calls
-- RunCases(cases) with a list of {name, function}; every case runs, and one
-- error at the end lists the cases that failed with their messages.

local kTolerance = 1e-5

function Near(a, b, tolerance)
    tolerance = tolerance or kTolerance
    return math.abs(a - b) <= tolerance * math.max(1, math.abs(b))
end

function ExpectNear(actual, expected, what, tolerance)
    if type(actual) ~= "number" or not Near(actual, expected, tolerance) then
        error(string.format("%s: %s, expected %.9g", what or "value", tostring(actual), expected), 2)
    end
end

function ExpectEqual(actual, expected, what)
    if actual ~= expected then
        error(string.format("%s: %s, expected %s", what or "value", tostring(actual), tostring(expected)), 2)
    end
end

-- A Vector (or view) against {x, y, z, w}.
function ExpectVector(v, expected, what, tolerance)
    local actual = {v.x, v.y, v.z, v.w}
    for i = 1, 4 do
        if not Near(actual[i], expected[i], tolerance) then
            error(string.format("%s: (%.9g, %.9g, %.9g, %.9g), expected (%.9g, %.9g, %.9g, %.9g)",
                what or "vector", actual[1], actual[2], actual[3], actual[4],
                expected[1], expected[2], expected[3], expected[4]), 2)
        end
    end
end

-- The four rows of a Matrix against a list of four {x, y, z, w}.
function ExpectMatrix(m, expected, what, tolerance)
    for row = 0, 3 do
        local ok, message = pcall(ExpectVector, m.v[row], expected[row + 1],
            (what or "matrix") .. " row " .. row, tolerance)
        if not ok then error(message, 2) end
    end
end

-- `f` must raise a script error whose text contains `fragment`.
function ExpectError(f, fragment, what)
    local ok, message = pcall(f)
    if ok then
        error((what or "call") .. " raised no error", 2)
    end
    if fragment and not string.find(tostring(message), fragment, 1, true) then
        error(string.format("%s: error '%s' lacks '%s'", what or "call", tostring(message), fragment), 2)
    end
end

function V(x, y, z, w)
    return Vector:Instance(x, y, z, w)
end

-- Whether a value made by `make` is gone after a full collection once the
-- script drops it.
function IsCollectedOnceDropped(make)
    local weak = setmetatable({}, {__mode = "v"})
    -- Made in a frame of its own, so that no register of this one keeps it.
    local function keepWeakly() weak[1] = make() end
    keepWeakly()
    collectgarbage("collect")
    collectgarbage("collect")
    return weak[1] == nil
end

casesRun = 0

function RunCases(cases)
    local failures = {}
    for _, case in ipairs(cases) do
        local ok, message = pcall(case[2])
        casesRun = casesRun + 1
        if not ok then
            failures[#failures + 1] = case[1] .. ": " .. tostring(message)
        end
    end
    if #failures > 0 then
        error(#failures .. " of " .. #cases .. " cases failed:\n" .. table.concat(failures, "\n"), 0)
    end
end
