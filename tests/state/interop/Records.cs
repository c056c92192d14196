// The two records as the reference runtime sees them, written from the game's field tables: same
// class names (no namespace), same fields in the same order, same defaults.
using System;

[Serializable]
public class Dataplayer
{
    public int coins = 0;
    public int record = 0;
    public int recordsurvival = 0;
    public bool tutocomplete = false;
    public bool RubyCaverncomplete = false;
    public string[] rubis = new string[6];
    public bool newed2 = true;
    public string skinball = "ballnormal";
    public string skinflip = "flipnormal";
    public bool normal = true;
    public bool tennis = false;
    public bool basketball = false;
    public bool eightball = false;
    public bool rb = false;
    public bool ballrainbow = false;
    public bool flipnormal = true;
    public bool flipruby = false;
    public bool fliptris = false;
    public bool fliprainbow = false;
    public bool flipgradbluered = false;
    public bool flipchromis = false;
    public bool flipmile = false;
}

[Serializable]
public class Datasettings
{
    public float soundvolume = -8.0f;
    public float musicvolume = -8.0f;
    public float light = 0.5f;
    public int frame = 1;
    public bool automode = true;
}
