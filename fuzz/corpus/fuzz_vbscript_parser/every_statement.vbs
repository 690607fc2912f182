Option Explicit
Const kLimit = 5, kName = "every"
Dim total, items(3), grid(), shape, i, v, text
Private hidden
Public shown
Class Counter
    Private m_count
    Public Name
    Private Sub Class_Initialize()
        m_count = 0
    End Sub
    Private Sub Class_Terminate()
        m_count = -1
    End Sub
    Public Property Get Count()
        Count = m_count
    End Property
    Public Property Let Count(value)
        m_count = value
    End Property
    Public Property Set Owner(value)
        Set shape = value
    End Property
    Public Function Add(n)
        m_count = m_count + n
        Add = m_count
    End Function
    Public Default Sub Reset()
        m_count = 0
    End Sub
End Class
Sub Fill(ByRef target, ByVal n)
    Dim k
    For k = 0 To n Step 1
        If k > UBound(target) Then Exit For
        target(k) = k * 2
    Next
End Sub
Function Describe(x)
    Select Case VarType(x)
        Case vbInteger, vbLong
            Describe = "number " & x
        Case vbString
            Describe = "text '" & x & "'"
        Case Else
            Describe = TypeName(x)
    End Select
End Function
total = 0
Call Fill(items, kLimit)
For Each v In items
    total = total + v
Next
i = 0
Do While i < 3
    i = i + 1
Loop
Do
    i = i - 1
Loop Until i <= 0
Do Until i = 2 : i = i + 1 : Loop
While i > 0
    i = i - 1
Wend
If total > 10 Then
    text = Describe(total)
ElseIf total = 0 Then
    text = "none"
Else
    text = Describe("small")
End If
Set shape = New Counter
With shape
    .Name = kName
    .Count = 2
    total = .Add(3)
End With
Set shape.Owner = Nothing
ReDim grid(2, 2)
ReDim Preserve grid(2, 4)
Erase items
On Error Resume Next
Err.Raise vbObjectError + 7, "every", "raised"
If Err.Number <> 0 Then Err.Clear
On Error GoTo 0
Randomize 1
text = Left(kName, 2) & Mid(text, 2) & CStr(Int(2.5)) & Replace("a-b", "-", "+")
Execute "total = total + 1"
ExecuteGlobal "Dim late : late = 1"
hidden = Eval("1 + 2")
Set shape = Nothing
