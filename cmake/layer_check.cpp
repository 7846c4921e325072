// Linked with one window library as a whole: the program only has to link, never run.
int main()
{
    return 0;
}
