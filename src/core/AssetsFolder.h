#pragma once

/// When there is no assets folder (ASSETS_DIR, where the game's picture, music and sounds are),
/// says so in one line on standard error, naming where it was looked for: the game then plays in
/// a black, silent window, and its log may be nowhere its player looks. A link there that loops
/// back on itself is named as such. Returns whether the folder is there.
bool checkAssetsFolder();
