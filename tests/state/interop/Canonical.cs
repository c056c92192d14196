// One line per field, "name=value", in declaration order: the form both sides print a record in so
// the tests can compare them exactly. Floats are their bit patterns, strings the hex of their UTF-8.
using System;
using System.Reflection;
using System.Text;

static class Canonical
{
    public static string Of(object record)
    {
        var sb = new StringBuilder();
        sb.Append("class=").Append(record.GetType().Name).Append('\n');
        foreach (FieldInfo f in record.GetType().GetFields(BindingFlags.Public | BindingFlags.Instance))
            sb.Append(f.Name).Append('=').Append(Value(f.GetValue(record))).Append('\n');
        return sb.ToString();
    }

    static string Value(object v)
    {
        if (v == null) return "null";
        if (v is int) return ((int)v).ToString(System.Globalization.CultureInfo.InvariantCulture);
        if (v is bool) return (bool)v ? "true" : "false";
        if (v is float) return BitConverter.ToUInt32(BitConverter.GetBytes((float)v), 0).ToString("x8");
        if (v is string) return Str((string)v);
        if (v is string[])
        {
            var parts = new string[((string[])v).Length];
            for (int i = 0; i < parts.Length; i++) parts[i] = ((string[])v)[i] == null ? "null" : Str(((string[])v)[i]);
            return "[" + string.Join(",", parts) + "]";
        }
        throw new InvalidOperationException("no canonical form for " + v.GetType());
    }

    static string Str(string s)
    {
        var hex = new StringBuilder("s:");
        foreach (byte b in Encoding.UTF8.GetBytes(s)) hex.Append(b.ToString("x2"));
        return hex.ToString();
    }
}
