// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vantor {

// The player's names on the session bus under the media player interface (MPRIS 2.2).
inline constexpr const char* kMprisName = "org.mpris.MediaPlayer2.cd_vantor";
inline constexpr const char* kMprisPath = "/org/mpris/MediaPlayer2";
inline constexpr const char* kMprisRootInterface = "org.mpris.MediaPlayer2";
inline constexpr const char* kMprisPlayerInterface = "org.mpris.MediaPlayer2.Player";
inline constexpr const char* kDesktopEntry = "cd-vantor";

}  // namespace vantor
