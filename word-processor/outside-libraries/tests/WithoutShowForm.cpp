// A library that loads but has no "ShowForm", for the word processor's tests.
extern "C" __attribute__((visibility("default"))) int NotShowForm()
{
    return 0;
}
