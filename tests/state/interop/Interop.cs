// The reference side of the save-file interop tests, run under Mono:
//   write DIR   writes record streams (NAME.issou) and what each holds (NAME.expect, canonical text)
//   read DIR    reads every NAME.issou in DIR and writes what it found to NAME.seen
//   bench N     times N encodings and N decodings of a typical player record
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.Globalization;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters;
using System.Runtime.Serialization.Formatters.Binary;

[assembly: AssemblyVersion("1.0.0.0")]

// A record as another version of the game might write it: any members, in any order, of any type.
class Variant
{
    public string ClassName;
    public List<Tuple<string, object, Type>> Members = new List<Tuple<string, object, Type>>();
    public Variant(string className) { ClassName = className; }
    public Variant Add(string name, object value, Type type = null)
    {
        Members.Add(Tuple.Create(name, value, type ?? (value == null ? typeof(string) : value.GetType())));
        return this;
    }
}

class VariantSurrogate : ISerializationSurrogate
{
    public void GetObjectData(object obj, SerializationInfo info, StreamingContext context)
    {
        var v = (Variant)obj;
        info.FullTypeName = v.ClassName;
        foreach (var m in v.Members) info.AddValue(m.Item1, m.Item2, m.Item3);
    }
    public object SetObjectData(object obj, SerializationInfo info, StreamingContext context, ISurrogateSelector selector)
    {
        throw new NotSupportedException();
    }
}

[Serializable]
public class Extra
{
    public int a = 4;
    public string s = "extra";
}

static class Program
{
    static BinaryFormatter Formatter(bool typesWhenNeeded)
    {
        var bf = new BinaryFormatter();
        if (typesWhenNeeded) bf.TypeFormat = FormatterTypeStyle.TypesWhenNeeded;
        var selector = new SurrogateSelector();
        selector.AddSurrogate(typeof(Variant), new StreamingContext(StreamingContextStates.All), new VariantSurrogate());
        bf.SurrogateSelector = selector;
        return bf;
    }

    static void Write(string dir, string name, object written, object expected, bool typesWhenNeeded = false)
    {
        using (var s = File.Create(Path.Combine(dir, name + ".issou"))) Formatter(typesWhenNeeded).Serialize(s, written);
        File.WriteAllText(Path.Combine(dir, name + ".expect"), Canonical.Of(expected));
    }

    static void Write(string dir, string name, object record, bool typesWhenNeeded = false)
    {
        Write(dir, name, record, record, typesWhenNeeded);
    }

    static Dataplayer Full()
    {
        var p = new Dataplayer();
        p.coins = 123456; p.record = -7; p.recordsurvival = int.MaxValue;
        p.tutocomplete = true; p.RubyCaverncomplete = true;
        p.rubis = new string[] { "red", "blue", "green", "yellow", "purple", "orange" };
        p.newed2 = false; p.skinball = "tennis"; p.skinflip = "fliptris";
        p.normal = false; p.tennis = true; p.basketball = true; p.eightball = true; p.rb = true;
        p.ballrainbow = true; p.flipnormal = false; p.flipruby = true; p.fliptris = true; p.fliprainbow = true;
        p.flipgradbluered = true; p.flipchromis = true; p.flipmile = true;
        return p;
    }

    static readonly string[] Pool = {
        "", "red", "blue", "green", "ballnormal", "flipnormal", "tennis", "fliprainbow", "é€😀", "日本語",
        new string('x', 127), new string('y', 128), new string('z', 20000),
    };

    static string RandomString(Random r)
    {
        int k = r.Next(Pool.Length + 3);
        if (k == Pool.Length) return null;
        if (k == Pool.Length + 1) return new string(Pool[1].ToCharArray()); // equal text, another object
        if (k == Pool.Length + 2) return "s" + r.Next(1000).ToString(CultureInfo.InvariantCulture);
        return Pool[k];
    }

    static Dataplayer RandomPlayer(Random r)
    {
        var p = new Dataplayer();
        Func<int> anyInt = () => r.Next(4) == 0 ? (r.Next(2) == 0 ? int.MinValue : int.MaxValue) : r.Next(-100000, 100000);
        p.coins = anyInt(); p.record = anyInt(); p.recordsurvival = anyInt();
        Func<bool> b = () => r.Next(2) == 0;
        p.tutocomplete = b(); p.RubyCaverncomplete = b(); p.newed2 = b();
        int shape = r.Next(10);
        if (shape == 0) p.rubis = null;
        else
        {
            int n = shape == 1 ? r.Next(0, 700) : 6;
            p.rubis = new string[n];
            for (int i = 0; i < n; i++) if (r.Next(3) == 0 || shape == 1 && r.Next(10) == 0) p.rubis[i] = RandomString(r);
        }
        p.skinball = RandomString(r); p.skinflip = RandomString(r);
        p.normal = b(); p.tennis = b(); p.basketball = b(); p.eightball = b(); p.rb = b(); p.ballrainbow = b();
        p.flipnormal = b(); p.flipruby = b(); p.fliptris = b(); p.fliprainbow = b(); p.flipgradbluered = b();
        p.flipchromis = b(); p.flipmile = b();
        return p;
    }

    static float RandomFloat(Random r)
    {
        float[] special = { float.NaN, float.PositiveInfinity, float.NegativeInfinity, -0.0f, float.Epsilon, float.MaxValue, -80f, 0f };
        if (r.Next(3) == 0) return special[r.Next(special.Length)];
        var bytes = new byte[4];
        r.NextBytes(bytes);
        return BitConverter.ToSingle(bytes, 0);
    }

    static void WriteAll(string dir)
    {
        Write(dir, "player_default", new Dataplayer());
        Write(dir, "player_full", Full());
        var p = Full(); p.rubis = null; Write(dir, "player_rubis_absent", p);
        p = new Dataplayer(); p.skinball = null; p.skinflip = null; Write(dir, "player_skins_absent", p);
        p = Full(); p.skinball = "red"; p.skinflip = "red"; p.rubis = new[] { "red", null, "red", "blue", null, "blue" };
        Write(dir, "player_shared_strings", p);
        p = Full(); p.skinball = "é€😀"; p.skinflip = new string('w', 300); p.rubis = new[] { "", null, null, null, null, "日本語" };
        Write(dir, "player_unicode", p);
        p = new Dataplayer(); p.rubis = new string[600]; p.rubis[0] = "red"; p.rubis[599] = "blue"; p.rubis[2] = "green";
        Write(dir, "player_long_null_runs", p);
        p = new Dataplayer(); p.rubis = new string[0]; Write(dir, "player_empty_rubis", p);
        Write(dir, "player_types_when_needed", Full(), true);
        Write(dir, "settings_default", new Datasettings());
        var s = new Datasettings(); s.soundvolume = float.NaN; s.musicvolume = -0.0f; s.light = float.Epsilon; s.frame = -5; s.automode = false;
        Write(dir, "settings_full", s);
        Write(dir, "settings_types_when_needed", s, true);

        // Other versions of the game: reordered, added and missing members, other member types.
        var expect = Full();
        var v = new Variant("Dataplayer");
        foreach (FieldInfo f in typeof(Dataplayer).GetFields()) v.Members.Insert(0, Tuple.Create(f.Name, f.GetValue(expect), f.FieldType));
        v.Members.Insert(3, Tuple.Create("height", (object)12.5, typeof(double)));
        v.Members.Insert(7, Tuple.Create("levels", (object)new int[] { 1, 2, 3 }, typeof(int[])));
        v.Members.Insert(9, Tuple.Create("first", (object)new Extra(), typeof(Extra)));
        v.Members.Insert(10, Tuple.Create("second", (object)new Extra(), typeof(Extra)));
        v.Members.Insert(11, Tuple.Create("names", (object)new List<string> { "red", "a" }, typeof(List<string>)));
        v.Members.Insert(12, Tuple.Create("anything", (object)7L, typeof(object)));
        v.Members.Insert(13, Tuple.Create("when", (object)new DateTime(2024, 1, 2), typeof(DateTime)));
        v.Members.Insert(14, Tuple.Create("price", (object)12.75m, typeof(decimal)));
        v.Members.Insert(15, Tuple.Create("letter", (object)'é', typeof(char)));
        Write(dir, "player_next_version", v, expect);

        expect = new Dataplayer(); expect.coins = 42; expect.skinball = "basketball";
        Write(dir, "player_old_version", new Variant("Dataplayer").Add("coins", 42).Add("skinball", "basketball"), expect);

        expect = new Dataplayer(); expect.coins = 9; expect.record = 300; expect.tutocomplete = true;
        Write(dir, "player_other_member_types", new Variant("Dataplayer")
            .Add("coins", 9L).Add("record", (short)300).Add("tutocomplete", (object)true, typeof(object))
            .Add("recordsurvival", "12").Add("newed2", 1).Add("skinflip", 5).Add("rubis", new int[] { 1 }), expect);

        var es = new Datasettings(); es.soundvolume = -3.5f; es.frame = 2; es.automode = false;
        Write(dir, "settings_next_version", new Variant("Datasettings")
            .Add("automode", false).Add("vsync", true).Add("frame", 2L).Add("soundvolume", -3.5), es);

        var r = new Random(20240611);
        for (int i = 0; i < 300; i++)
            Write(dir, "random_player_" + i, RandomPlayer(r), r.Next(4) == 0);
        for (int i = 0; i < 100; i++)
        {
            var rs = new Datasettings();
            rs.soundvolume = RandomFloat(r); rs.musicvolume = RandomFloat(r); rs.light = RandomFloat(r);
            rs.frame = r.Next(-3, 5); rs.automode = r.Next(2) == 0;
            Write(dir, "random_settings_" + i, rs, r.Next(4) == 0);
        }
    }

    static void ReadAll(string dir)
    {
        var bf = new BinaryFormatter();
        foreach (string file in Directory.GetFiles(dir, "*.issou"))
        {
            string seen;
            try
            {
                using (var s = File.OpenRead(file)) seen = Canonical.Of(bf.Deserialize(s));
            }
            catch (Exception e)
            {
                seen = "error: " + e.GetType().Name + ": " + e.Message + "\n";
            }
            File.WriteAllText(Path.ChangeExtension(file, ".seen"), seen);
        }
    }

    static void Bench(int n)
    {
        var p = Full();
        p.rubis = new[] { "red", null, "blue", null, null, "green" };
        var bf = new BinaryFormatter();
        var ms = new MemoryStream();
        for (int i = 0; i < n / 10 + 100; i++) { ms.SetLength(0); bf.Serialize(ms, p); }
        var sw = Stopwatch.StartNew();
        for (int i = 0; i < n; i++) { ms.SetLength(0); bf.Serialize(ms, p); }
        double encode = sw.Elapsed.TotalMilliseconds * 1000.0 / n;
        byte[] bytes = ms.ToArray();
        for (int i = 0; i < n / 10 + 100; i++) bf.Deserialize(new MemoryStream(bytes));
        sw = Stopwatch.StartNew();
        for (int i = 0; i < n; i++) bf.Deserialize(new MemoryStream(bytes));
        double decode = sw.Elapsed.TotalMilliseconds * 1000.0 / n;
        Console.WriteLine(string.Format(CultureInfo.InvariantCulture, "mono_encode_us={0:F3} mono_decode_us={1:F3} bytes={2}",
                                        encode, decode, bytes.Length));
    }

    static int Main(string[] args)
    {
        if (args.Length == 2 && args[0] == "write") { Directory.CreateDirectory(args[1]); WriteAll(args[1]); return 0; }
        if (args.Length == 2 && args[0] == "read") { ReadAll(args[1]); return 0; }
        if (args.Length == 2 && args[0] == "bench") { Bench(int.Parse(args[1], CultureInfo.InvariantCulture)); return 0; }
        Console.Error.WriteLine("usage: LavaClimb.exe write DIR | read DIR | bench N");
        return 2;
    }
}
