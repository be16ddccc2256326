// The shell's sources arrive with the game's first scenes.
